#include "game/shell/Preloader.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/text/LocalizationUtil.h"
#include "tests/game/text/TextTestSupport.h"

#include <gtest/gtest.h>

namespace Tovi {
namespace {

/// Notes the first frame at whose end the texts are ready.
class ReadyProbe : public vb::Component {
public:
  uint64_t readyFrame = 0;

protected:
  void LateUpdate() override {
    if (!readyFrame && LocalizationUtil::isReady()) readyFrame = vb::Time::frameCount();
  }
};

/// Boots "Boot" (a Preloader and a probe that survives) towards an empty "Game" scene and records the
/// frame and scene time at which the game scene was loaded.
struct Boot {
  test::TextWorld world;
  vb::LogCapture log;
  ReadyProbe* probe = nullptr;
  uint64_t gameLoadedFrame = 0;
  float bootTimeAtLoad = 0;

  Boot() {
    world.scenes().Register("Boot", [this](vb::Scene&) {
      vb::Entity::Create("Preloader").AddComponent<Preloader>();
      vb::Entity& probeHolder = vb::Entity::Create("Probe");
      probe = &probeHolder.AddComponent<ReadyProbe>();
      probeHolder.DontDestroyOnLoad();
    });
    world.scenes().Register("Game", [](vb::Scene&) { vb::Entity::Create("GameThing"); });
    world.scenes().LoadSceneAsync(0);
  }

  /// Runs frames until the game scene is there (bounded), calling `eachFrame` first in each.
  void RunUntilGame(const std::function<void()>& eachFrame = {}) {
    for (int frame = 0; frame < 1000 && !gameLoadedFrame; ++frame) {
      if (eachFrame) eachFrame();
      const float bootTime = vb::Time::timeSinceLevelLoad();
      world.RunFrame(0.02);
      if (world.scenes().activeScene().name() == "Game") {
        gameLoadedFrame = vb::Time::frameCount();
        bootTimeAtLoad = bootTime + 0.02f;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

TEST(Preloader, TextsReadyAtOnceLoadsTheGameAfterOneSecond) {
  test::TextTestEnv env;
  test::ScopedLocale locale("en_US.UTF-8");
  Boot boot;
  boot.RunUntilGame();
  ASSERT_NE(boot.gameLoadedFrame, 0u);
  EXPECT_GE(boot.bootTimeAtLoad, 1.0f - 1e-4f);
  EXPECT_LT(boot.bootTimeAtLoad, 1.02f + 1e-4f) << "no wait beyond the minimum";
}

TEST(Preloader, TextsReadyAfterThreeSecondsLoadsInTheNextFrame) {
  test::TextTestEnv env("");
  test::ScopedLocale locale("en_US.UTF-8");
  env.WriteData("English.json", R"({"items":[{"key":"READY","value":"READY"}]})");
  Boot boot;
  // The file reads at once, but the frames take the texts in only at 3 s.
  boot.world.HoldWebRequests(true);
  bool released = false;
  boot.RunUntilGame([&] {
    if (released || vb::Time::timeSinceLevelLoad() < 3.0f) return;
    boot.world.HoldWebRequests(false);
    released = true;
  });
  ASSERT_NE(boot.gameLoadedFrame, 0u);
  ASSERT_NE(boot.probe->readyFrame, 0u);
  EXPECT_GE(boot.bootTimeAtLoad, 3.0f);
  EXPECT_LE(boot.gameLoadedFrame - boot.probe->readyFrame, 1u) << "the load starts as soon as the texts are there";
}

} // namespace
} // namespace Tovi
