#pragma once

#include "app/CommandLine.h"
#include "app/Platform.h"
#include "engine/core/World.h"

#include <atomic>
#include <functional>
#include <memory>

namespace vb {

class AdNetwork;
class AudioSystem;
class RenderSystem;
class RunClock;
class Window;

/// The game's world with the platform systems and the simulated ad network, booting the real scenes,
/// for programs that drive it frame by frame themselves (tests and benchmarks). Headless unless the
/// options ask for a window and one opens. The folders and the preference store are the caller's.
class GameSession {
public:
  /// `presented`: the world has a view even without a window, so presentation runs (for tests that look at
  /// the interface's layout or the name tags headless); with a window it always has one.
  explicit GameSession(const CommandLine& options, bool presented = false);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  /// Runs frames of `frameTime` seconds until `done` holds or `seconds` of game time (or twice the frames that
  /// takes, as no game time passes in a paused match) have passed; true when it held.
  bool RunUntil(const std::function<bool()>& done, double seconds, double frameTime = 1.0 / 60.0);
  World& world() { return _world; }
  RenderSystem& render() { return *_render; }
  bool hasWindow() const { return _window != nullptr; }

private:
  CommandLine _options;
  // Made before the world and gone after it, as in the game's own run.
  std::unique_ptr<AudioSystem> _audio;
  std::unique_ptr<Window> _window;
  std::unique_ptr<RenderSystem> _render;
  World _world;
  std::unique_ptr<RunClock> _clock; ///< game time on the device clock while the world runs
  std::atomic<bool> _stop{false};   ///< never raised: the caller ends the session by leaving RunUntil
  std::unique_ptr<Platform> _platform;
  std::unique_ptr<AdNetwork> _ads;
};

} // namespace vb
