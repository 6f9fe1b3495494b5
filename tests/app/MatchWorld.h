#pragma once

#include "app/CommandLine.h"
#include "app/Platform.h"
#include "content/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/FileLocations.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Label.h"
#include "game/frontend/UI.h"
#include "game/match/Gameplay_Driving.h"
#include "game/match/Message.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace vb::test {

/// A temporary user folder with its own preference store; the built data folder.
class MatchFolders {
public:
  MatchFolders() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vb-match-XXXXXX").string();
    if (mkdtemp(pattern.data())) _root = pattern;
    FileLocations::SetUserDir(_root);
    FileLocations::SetDataDir(VB_DATA_DIR);
    _store.Open(PreferenceStore::DefaultPath());
    _previous = Prefs::Install(&_store);
  }
  ~MatchFolders() {
    Prefs::Install(_previous);
    _store.Close();
    FileLocations::SetUserDir("");
    FileLocations::SetDataDir("");
    std::error_code ignored;
    if (!_root.empty()) std::filesystem::remove_all(_root, ignored);
  }
  MatchFolders(const MatchFolders&) = delete;
  MatchFolders& operator=(const MatchFolders&) = delete;
  const std::string& root() const { return _root; }
  /// The analytics lines written so far.
  std::string Analytics() const {
    std::ifstream in(_root + "/analytics.jsonl");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

private:
  std::string _root;
  PreferenceStore _store;
  PreferenceStore* _previous = nullptr;
};

/// The real boot and game scenes with the app's platform systems and the simulated ad network, seeded,
/// headless or in a window; time is driven frame by frame at 1/60 s.
class MatchWorld {
public:
  static constexpr double FRAME = 1.0 / 60.0;

  explicit MatchWorld(uint32_t seed, bool windowed = false, const std::string& inputScript = "")
      : _window(windowed ? Window::Open({"VroomBall test", 1280, 720, false, false}) : nullptr), _render(MakeRender(_window.get())),
        options(Options(windowed, inputScript)) {
    Random::InitState(seed);
    Tovi::UI::seedFromClock = false;
    if (_window) world.AddSystem(*_window);
    _platform = std::make_unique<Platform>(world, options, *_render, _window != nullptr);
    AdNetworkSettings ads;
    ads.closesItself = true;
    _ads = std::make_unique<AdNetwork>(ads);
    world.AddSystem(*_ads);
    world.AddSystem(*_audio);
    world.AddSystem(*_render);
    RegisterScenes(world.scenes());
    world.scenes().LoadSceneAsync(0);
  }
  ~MatchWorld() { world.RemoveSystem(*_ads); }

  /// Runs frames until `done` holds or `seconds` of game time have passed; true when it held.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    const double until = Time::timeAsDouble() + seconds;
    while (!done()) {
      if (Time::timeAsDouble() > until) return false;
      world.RunFrame(FRAME);
    }
    return true;
  }
  void RunFor(double seconds) {
    RunUntil([] { return false; }, seconds);
  }
  /// Boots to the main menu of the game scene.
  bool RunUntilMenu() {
    return RunUntil([this] { return director() && ui() && ui()->_mainMenu && ui()->_mainMenu->activeInHierarchy(); }, 20);
  }
  /// Presses Play and runs until the cars are live.
  bool PlayUntilKickOff() {
    ui()->OnPlayPressed();
    return RunUntil([this] { return director()->isPlaying(); }, 20);
  }
  /// Runs until the result has been handed to the front end.
  bool RunUntilHandOver(double seconds) {
    return RunUntil([this] { return !director()->isMatchRunning(); }, seconds);
  }

  Tovi::Gameplay_Driving* director() const { return World::Current().FindFirst<Tovi::Gameplay_Driving>(); }
  Tovi::UI* ui() const { return World::Current().FindFirst<Tovi::UI>(); }
  static std::string Text(const Ref<Label>& label) { return label ? label->text() : "<none>"; }
  static std::string Text(const Ref<Tovi::Message>& message) { return message ? Text(message->_text) : "<none>"; }
  RenderSystem& render() { return *_render; }
  bool hasWindow() const { return _window != nullptr; }

private:
  static CommandLine Options(bool windowed, const std::string& inputScript) {
    CommandLine options;
    options.headless = !windowed;
    options.frames = 0; // web requests in lockstep
    options.inputScript = inputScript;
    return options;
  }
  static std::unique_ptr<RenderSystem> MakeRender(Window* window) {
    std::unique_ptr<RenderBackend> backend;
    if (window) backend = GlRenderBackend::Create(*window);
    if (!backend) backend = std::make_unique<NullRenderBackend>();
    return std::make_unique<RenderSystem>(std::move(backend));
  }

public:
  MatchFolders folders;

private:
  // Made before the world and gone after it, as in the game's own run.
  std::unique_ptr<AudioSystem> _audio = AudioSystem::Create(AudioMode::Silent);
  std::unique_ptr<Window> _window;
  std::unique_ptr<RenderSystem> _render;

public:
  CommandLine options;
  World world;

private:
  std::unique_ptr<Platform> _platform;
  std::unique_ptr<AdNetwork> _ads;
};

} // namespace vb::test
