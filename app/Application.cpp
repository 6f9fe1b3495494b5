#include "app/Application.h"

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
#include "game/shell/GraphicsSetting.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>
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

int Application::Play() {
  OpenLogFile();
  Log::Info("App", "data folder " + FileLocations::dataDir() + ", user folder " + FileLocations::userDir());

  PreferenceStore store;
  store.Open(PreferenceStore::DefaultPath());
  Prefs::Install(&store);
  if (_options.seed) {
    Random::InitState(*_options.seed);
    Tovi::UI::seedFromClock = false; // the given seed holds for the whole run
  }
  Screen::SetSize(_options.windowWidth, _options.windowHeight);

  std::signal(SIGINT, RequestQuit);
  std::signal(SIGTERM, RequestQuit);

  if (!_options.language.empty()) {
    // As if chosen in the settings: the localization reads it at boot, and it stays chosen.
    Prefs::SetString("LANG", _options.language);
    Prefs::Save();
  }
  if (_options.graphics) {
    Prefs::SetInt(Tovi::GraphicsSetting::KEY, *_options.graphics);
    Prefs::Save();
  }

  int exitCode = 0;
  if (_options.simulate > 0) _options.headless = true; // a simulation runs as fast as it can, without a window
  std::unique_ptr<Window> window;
  std::unique_ptr<RenderBackend> backend = OpenDisplay(window);
  // Sources outlive the world's teardown, so the audio system is made before it and goes after it.
  const std::unique_ptr<AudioSystem> audio = AudioSystem::Create(window ? AudioMode::Device : AudioMode::Silent);
  {
    RenderSystem render(std::move(backend));
    World world;
    world.SetHasView(window != nullptr);
    const std::unique_ptr<RunClock> clock = RunClock::For(_options, world);
    if (window) world.AddSystem(*window);
    Platform platform(world, _options, render, window != nullptr, g_quit);
    // After the input system, so a full-screen advert takes the frame's input before anything reads it.
    AdOverlay adOverlay;
    AdNetwork adNetwork(AdSettingsFor(_options));
    adNetwork.SetPresenter(&adOverlay);
    world.AddSystem(adNetwork);
    AdContent::Configure({_options.showAd, _options.houseAds});
    world.AddSystem(*audio);
    world.AddSystem(render);
    RegisterScenes(world.scenes());
    UnattendedSession unattended(_options);
    _unattended = &unattended;
    world.scenes().LoadSceneAsync(0);
    if (!RunFrames(world, window.get(), render)) exitCode = 1;
    if (!unattended.Finish()) exitCode = 1;
    _unattended = nullptr;
    world.RemoveSystem(adNetwork);
    Log::Info("App", "stopped after " + std::to_string(world.time().frameCount) + " frames");
  }
  if (!store.isMemoryOnly() && !store.Save()) exitCode = 1;
  Prefs::Install(nullptr);
  Log::SetFile("");
  return exitCode;
}

std::unique_ptr<RenderBackend> Application::OpenDisplay(std::unique_ptr<Window>& window) {
  if (_options.headless) return std::make_unique<NullRenderBackend>(NullPasses::Skip);
  window = Window::Open({"VroomBall", _options.windowWidth, _options.windowHeight, false, true});
  if (window)
    if (std::unique_ptr<RenderBackend> backend = GlRenderBackend::Create(*window)) return backend;
  window.reset();
  Log::Warning("App", "no window could be opened; running headless");
  return std::make_unique<NullRenderBackend>(NullPasses::Skip);
}

bool Application::KeepRunning(int frame, const Window* window) const {
  if (g_quit || (window && window->quitRequested())) return false;
  if (_unattended && _unattended->isFinished()) return false;
  return _options.frames < 0 || frame < _options.frames;
}

bool Application::RunFrames(World& world, Window* window, RenderSystem& render) {
  using Clock = std::chrono::steady_clock;
  // A window plays in real time on the wall clock (60 Hz when the swap does not wait for the
  // display); an open-ended headless run keeps to real time at the fixed frame time; a counted run or
  // a simulation goes as fast as it can.
  const bool paced = window ? !window->vsync() : _options.frames < 0 && _options.simulate == 0;
  const auto pace =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(window ? 1.0 / 60.0 : _options.fixedDt));
  bool shotTaken = false, shotSaved = true;
  const auto requestShot = [&] {
    render.RequestScreenshot(_options.screenshot, [&](bool saved) {
      shotTaken = true;
      shotSaved = saved;
    });
  };
  auto next = Clock::now(), previous = next;
  double frameTime = _options.fixedDt;
  for (int frame = 0; KeepRunning(frame, window); ++frame) {
    if (!_options.screenshot.empty() && frame + 1 == _options.frames) requestShot();
    world.RunFrame(frameTime);
    if (window) frameTime = std::chrono::duration<double>(Clock::now() - std::exchange(previous, Clock::now())).count();
    if (paced) std::this_thread::sleep_until(next += pace);
  }
  if (!_options.screenshot.empty() && !shotTaken) {
    // Stopped before the planned last frame (or without one): draw one more to save.
    requestShot();
    world.RunFrame(frameTime);
  }
  return shotSaved;
}

} // namespace vb
