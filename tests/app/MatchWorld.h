#pragma once

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/FileLocations.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Label.h"
#include "game/frontend/UI.h"
#include "game/match/Ball.h"
#include "game/match/Gameplay_Driving.h"
#include "game/match/MatchPause.h"
#include "game/match/Message.h"
#include "game/match/Pitch.h"
#include "game/match/ResultScreen.h"
#include "game/shell/GraphicsSetting.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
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
  /// Closes the preference store and opens it again from its file, as a new run of the game reads it.
  void ReopenStore() {
    Prefs::Install(_previous);
    _store.Close();
    _store.Open(PreferenceStore::DefaultPath());
    Prefs::Install(&_store);
  }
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
      : _session(std::in_place, Options(seed, windowed, inputScript)) {}
  /// Headless, but with presentation running (name tags, layout), for tests that look at it.
  struct Presented {};
  MatchWorld(uint32_t seed, Presented) : _session(std::in_place, Options(seed, false, ""), true) {}
  /// Ends the running session wherever it stands, as quitting the game does, and boots a new headless one
  /// on the same user folder.
  void Restart(uint32_t seed) {
    _session.reset();
    folders.ReopenStore();
    _session.emplace(Options(seed, false, ""));
  }

  /// Runs frames until `done` holds or `seconds` of game time have passed; true when it held.
  bool RunUntil(const std::function<bool()>& done, double seconds) { return _session->RunUntil(done, seconds, FRAME); }
  void RunFor(double seconds) {
    RunUntil([] { return false; }, seconds);
  }
  /// Boots to the main menu of the game scene.
  /// In a window, the focus moves between the windows of tests run side by side on one display: it pauses nothing.
  bool RunUntilMenu() {
    const bool reached =
        RunUntil([this] { return director() && ui() && ui()->_mainMenu && ui()->_mainMenu->activeInHierarchy(); }, 20);
    if (Tovi::MatchPause* pause = World::Current().FindFirst<Tovi::MatchPause>(); pause && hasWindow())
      pause->_pauseOnFocusLoss = false;
    return reached;
  }
  /// Presses Play and runs until the cars are live.
  bool PlayUntilKickOff() {
    ui()->OnPlayPressed();
    return RunUntil([this] { return director()->isPlaying(); }, 20);
  }
  /// Runs until the result has been handed to the front end, pressing on past the result screen as a player does.
  bool RunUntilHandOver(double seconds) {
    return RunUntil(
        [this] {
          if (Tovi::ResultScreen* result = World::Current().FindFirst<Tovi::ResultScreen>(); result && result->isShowing())
            result->Continue();
          return !director()->isMatchRunning();
        },
        seconds);
  }

  /// Sends the ball from just in front of a goal into it at `speed` (m/s), and runs until the goal counts.
  bool ShootIn(bool intoCpuGoal, float speed) {
    Tovi::Gameplay_Driving& d = *director();
    const int before = d._userGoals + d._cpuGoals;
    const float dir = intoCpuGoal ? 1.0f : -1.0f;
    RigidBody& ball = *d._ball->body();
    ball.SetPosition({0, 1.2f, dir * (Tovi::Pitch::HALF_LENGTH - 3)});
    ball.SetVelocity({0, 0, dir * speed});
    return RunUntil([&] { return d._userGoals + d._cpuGoals > before; }, 2);
  }

  Tovi::Gameplay_Driving* director() const { return World::Current().FindFirst<Tovi::Gameplay_Driving>(); }
  Tovi::UI* ui() const { return World::Current().FindFirst<Tovi::UI>(); }
  static std::string Text(const Ref<Label>& label) { return label ? label->text() : "<none>"; }
  static std::string Text(const Ref<Tovi::Message>& message) { return message ? Text(message->_text) : "<none>"; }
  World& world() { return _session->world(); }
  RenderSystem& render() { return _session->render(); }
  bool hasWindow() const { return _session->hasWindow(); }

  MatchFolders folders;

private:
  static CommandLine Options(uint32_t seed, bool windowed, const std::string& inputScript) {
    Random::InitState(seed);
    Tovi::UI::seedFromClock = false;
    CommandLine options;
    options.headless = !windowed;
    options.frames = 0; // web requests in lockstep
    options.inputScript = inputScript;
    // The plain picture, at a cost that does not hang on how busy the machine is.
    options.graphics = static_cast<int>(Tovi::GraphicsChoice::Low);
    // Nobody watches a test's goals; the replay's own tests turn them on.
    options.replays = false;
    return options;
  }
  std::optional<GameSession> _session;
};

} // namespace vb::test
