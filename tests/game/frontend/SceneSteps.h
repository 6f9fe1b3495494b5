#pragma once

#include "game/ads/AdManager.h"
#include "game/shell/Game.h"

namespace Tovi::test {

/// Frame stepping and advert loading for a test scene that has `world` and `network` members (derive as
/// `class Scene : public SceneSteps<Scene>`). Frames run at 1/60 s of game time.
template <class Scene>
class SceneSteps {
public:
  /// Runs n frames.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) self().world.RunFrame(1.0 / 60);
  }
  /// Runs frames for about `seconds` of game time.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  /// Lets the ad network load a rewarded advert (fill 1) or fail to (fill 0), as the ad manager asks.
  void SetAdvertReady(bool ready) {
    self().network.settings().fillRate = ready ? 1 : 0;
    Game::adManager().RequestRewarded();
    Seconds(0.5);
  }

private:
  Scene& self() { return static_cast<Scene&>(*this); }
};

} // namespace Tovi::test
