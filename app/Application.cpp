#include "app/Application.h"

#include "app/FrameLoop.h"
#include "app/Platform.h"
#include "app/RunClock.h"
#include "app/UnattendedSession.h"
#include "content/AdContent.h"
#include "content/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/FileLocations.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Prefs.h"
#include "engine/ui/AdOverlay.h"
#include "game/frontend/UI.h"
#include "game/match/InstantReplay.h"
#include "game/match/SplitScreen.h"
#include "game/shell/GraphicsSetting.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

namespace vb {
namespace {

std::atomic<bool> g_quit{false};

// The first SIGINT or SIGTERM ends the frame loop, which then saves and exits; a second one, should the
// game not stop, ends the process at once.
void RequestQuit(int signal) {
  if (g_quit.exchange(true)) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
}

AdNetworkSettings AdSettingsFor(const CommandLine& options) {
  AdNetworkSettings settings;
  if (options.adFill) settings.fillRate = *options.adFill;
  // Nobody is there to close a full-screen advert in a headless or demo run, so it closes at its end.
  settings.closesItself = options.headless || options.demo || options.simulate > 0;
  return settings;
}

} // namespace

int Application::Run() {
  if (!_options.dataDir.empty()) FileLocations::SetDataDir(_options.dataDir);
  if (!_options.userDir.empty()) FileLocations::SetUserDir(_options.userDir);
  if (_options.dumpPrefs) return DumpPrefs();
  return Play();
}

int Application::DumpPrefs() {
  PreferenceStore store;
  // Only reads: no folder or store is made, a damaged store stays where it is (Open logs why it cannot be read).
  if (!store.Open(PreferenceStore::DefaultPath(), PreferenceStore::Access::ReadOnly)) return 1;
  std::fputs(store.DumpText().c_str(), stdout);
  return 0;
}

void Application::OpenLogFile() {
  // A folder that cannot be written is reported once, by the preference store, and play goes on; the
  // log then goes to standard error only.
  if (!FileLocations::UserDirProblem().empty()) return;
  const std::string logPath = FileLocations::Join(FileLocations::userDir(), "vroomball.log");
  if (!Log::SetFile(logPath)) Log::Warning("App", "cannot write the log file " + logPath);
}

namespace {

/// One play of the game from the first frame to the last: the display, the audio and the world with
/// its systems. Held on the heap, so a frame loop that outlives the call that started it (the
/// browser's) still finds it.
class PlaySession {
public:
  PlaySession(const CommandLine& options, std::unique_ptr<RenderBackend> backend, std::unique_ptr<Window> window)
      : _options(options),
        _window(std::move(window)),
        // Sources outlive the world's teardown, so the audio system is made before it and goes after it.
        _audio(AudioSystem::Create(_window ? AudioMode::Device : AudioMode::Silent)),
        _render(std::move(backend)),
        _clock(RunClock::For(_options, _world)),
        _frameTime(_options.fixedDt) {
    _world.SetHasView(_window != nullptr);
    if (_window) _world.AddSystem(*_window);
    _platform = std::make_unique<Platform>(_world, _options, _render, _window != nullptr, g_quit);
    // After the input system, so a full-screen advert takes the frame's input before anything reads it.
    _adNetwork = std::make_unique<AdNetwork>(AdSettingsFor(_options));
    _adNetwork->SetPresenter(&_adOverlay);
    _world.AddSystem(*_adNetwork);
    AdContent::Configure({_options.showAd, _options.houseAds});
    _world.AddSystem(*_audio);
    _world.AddSystem(_render);
    RegisterScenes(_world.scenes());
    _unattended = std::make_unique<UnattendedSession>(_options);
    _world.scenes().LoadSceneAsync(0);
  }

  /// The least time between frame starts: a window plays in real time on the wall clock (60 Hz when
  /// the swap does not wait for the display); an open-ended headless run keeps to real time at the
  /// fixed frame time; a counted run or a simulation goes as fast as it can.
  std::optional<std::chrono::steady_clock::duration> Pace() const {
    const bool paced = _window ? !_window->vsync() : _options.frames < 0 && _options.simulate == 0;
    if (!paced) return std::nullopt;
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(_window ? 1.0 / 60.0 : _options.fixedDt));
  }

  /// Runs one frame; false once the frame count is reached or a quit was asked for.
  bool Frame() {
    if (!KeepRunning()) return false;
    if (!_options.screenshot.empty() && _frame + 1 == _options.frames) RequestShot();
    _world.RunFrame(_frameTime);
    using Clock = std::chrono::steady_clock;
    if (_window) _frameTime = std::chrono::duration<double>(Clock::now() - std::exchange(_previous, Clock::now())).count();
    ++_frame;
    return true;
  }

  /// After the last frame: the screenshot still owed, the report, the world's teardown and the store
  /// saved. Returns the process exit code.
  int Finish() {
    int exitCode = 0;
    if (!_options.screenshot.empty() && !_shotTaken) {
      // Stopped before the planned last frame (or without one): draw one more to save.
      RequestShot();
      _world.RunFrame(_frameTime);
    }
    if (!_shotSaved) exitCode = 1;
    if (!_unattended->Finish()) exitCode = 1;
    _world.RemoveSystem(*_adNetwork);
    Log::Info("App", "stopped after " + std::to_string(_world.time().frameCount) + " frames");
    return exitCode;
  }

private:
  /// True until the frame count is reached or a quit is asked for (signal or closed window).
  bool KeepRunning() const {
    if (g_quit || (_window && _window->quitRequested())) return false;
    if (_unattended->isFinished()) return false;
    return _options.frames < 0 || _frame < _options.frames;
  }

  void RequestShot() {
    _render.RequestScreenshot(_options.screenshot, [this](bool saved) {
      _shotTaken = true;
      _shotSaved = saved;
    });
  }

  const CommandLine& _options;
  std::unique_ptr<Window> _window;
  const std::unique_ptr<AudioSystem> _audio;
  RenderSystem _render;
  World _world;
  const std::unique_ptr<RunClock> _clock;
  std::unique_ptr<Platform> _platform;
  AdOverlay _adOverlay;
  std::unique_ptr<AdNetwork> _adNetwork;
  std::unique_ptr<UnattendedSession> _unattended;
  double _frameTime; ///< the next frame's time: the fixed one, or in a window the wall-clock time of the last
  int _frame = 0;
  std::chrono::steady_clock::time_point _previous = std::chrono::steady_clock::now();
  bool _shotTaken = false;
  bool _shotSaved = true;
};

/// What a play keeps from its start to its end, whichever frame loop runs it.
struct PlayState {
  CommandLine options;
  PreferenceStore store;
  std::unique_ptr<PlaySession> session;
  int exitCode = 0;
};

std::unique_ptr<RenderBackend> OpenDisplay(const CommandLine& options, std::unique_ptr<Window>& window) {
  if (options.headless) return std::make_unique<NullRenderBackend>(NullPasses::Skip);
  window = Window::Open({"VroomBall", options.windowWidth, options.windowHeight, false, true});
  if (window)
    if (std::unique_ptr<RenderBackend> backend = GlRenderBackend::Create(*window)) return backend;
  window.reset();
  Log::Warning("App", "no window could be opened; running headless");
  return std::make_unique<NullRenderBackend>(NullPasses::Skip);
}

} // namespace

int Application::Play() {
  OpenLogFile();
  Log::Info("App", "data folder " + FileLocations::dataDir() + ", user folder " + FileLocations::userDir());

  auto state = std::make_shared<PlayState>();
  state->options = std::move(_options);
  CommandLine& options = state->options;
  PreferenceStore& store = state->store;
  store.Open(PreferenceStore::DefaultPath());
  Prefs::Install(&store);
  if (options.seed) {
    Random::InitState(*options.seed);
    Tovi::UI::seedFromClock = false; // the given seed holds for the whole run
  }
  Screen::SetSize(options.windowWidth, options.windowHeight);

  std::signal(SIGINT, RequestQuit);
  std::signal(SIGTERM, RequestQuit);

  if (!options.language.empty()) {
    // As if chosen in the settings: the localization reads it at boot, and it stays chosen.
    Prefs::SetString("LANG", options.language);
    Prefs::Save();
  }
  if (options.graphics) {
    Prefs::SetInt(Tovi::GraphicsSetting::KEY, *options.graphics);
    Prefs::Save();
  }
  if (options.replays) Tovi::InstantReplay::StoreOn(*options.replays);
  if (options.split) Tovi::SplitScreen::Store(static_cast<Tovi::eSplitScreen>(*options.split));

  if (options.simulate > 0) options.headless = true; // a simulation runs as fast as it can, without a window
  std::unique_ptr<Window> window;
  std::unique_ptr<RenderBackend> backend = OpenDisplay(options, window);
  state->session = std::make_unique<PlaySession>(options, std::move(backend), std::move(window));
  const auto pace = state->session->Pace();
  FrameLoop::Run([state] { return state->session->Frame(); },
                 [state] {
                   state->exitCode = state->session->Finish();
                   state->session.reset();
                   if (!state->store.isMemoryOnly() && !state->store.Save()) state->exitCode = 1;
                   Prefs::Install(nullptr);
                   Log::SetFile("");
                 },
                 pace);
  return state->exitCode;
}

} // namespace vb
