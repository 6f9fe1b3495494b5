#pragma once

#include "app/GameSession.h"
#include "engine/services/PreferenceStore.h"
#include "game/match/PlayMode.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Tovi {
class Gameplay_Driving;
}

namespace vb {

/// The real game for a benchmark: a fresh temporary user folder with its own store, the built data
/// folder, a seed, and a game session (headless or in a window) booted to its menu on demand.
class BenchGame {
public:
  BenchGame(const std::string& name, uint32_t seed, bool windowed);
  ~BenchGame();
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  /// Boots to the menu, lets the computer drive the player's car (both players' cars with two) and presses
  /// Play; runs until the cars are live. Null when the match did not start.
  Tovi::Gameplay_Driving* StartDemoMatch(Tovi::ePlayMode players = Tovi::ePlayMode::Single);
  GameSession& session() { return *_session; }

private:
  std::string _folder;
  PreferenceStore _store;
  std::unique_ptr<GameSession> _session;
};

} // namespace vb
