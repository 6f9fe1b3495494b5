#include "tests/game/frontend/FrontEndScene.h"

#include "engine/ui/Selectable.h"

#include <functional>

namespace Tovi::test {
namespace {

/// A screen opened by keyboard shows its focus on its main button at once, one Enter presses it, and
/// the press after a screen closes is not lost.
TEST(FirstPress, OneEnterPressesTheFocusedMainButtonOfEachScreen) {
  struct Row {
    const char* what;
    std::function<void(FrontEndScene&)> open;
    const char* mainButton;
    std::function<bool(FrontEndScene&)> pressed;
  };
  const Row rows[] = {
      {"main menu", [](FrontEndScene&) {}, "Play Button",
       [](FrontEndScene& s) { return !s.ui()._mainMenu->activeInHierarchy(); }},
      {"car select", [](FrontEndScene& s) { s.ui().OpenSelectCar(); }, "Use Button",
       [](FrontEndScene& s) { return !s.ui()._selectCar->entity().activeInHierarchy(); }},
      {"settings", [](FrontEndScene& s) { ASSERT_TRUE(s.Press("Settings Button")); }, "Effects",
       [](FrontEndScene&) { return !Game::sound()->sfxOn(); }},
      {"daily gift", [](FrontEndScene& s) { s.ui().ShowRewardScreen(&s.CarNamed("CAR_VIPER"), 4, 40, 1, true); }, "Open",
       [](FrontEndScene& s) { return s.ui()._rewardScreen->state() != RewardScreen::State::Closed; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FrontEndScene scene;
    scene.Build();
    scene.Seconds(2);
    row.open(scene);
    scene.Seconds(1.5);
    scene.Play("0 navigate 0 0\n"); // the key that opened it
    scene.Frames(2);
    const vb::Selectable* focused = scene.uiSystem.selected();
    ASSERT_TRUE(focused);
    EXPECT_EQ(focused->entity().name(), row.mainButton);
    scene.Play("0 submit\n");
    scene.Seconds(0.5);
    EXPECT_TRUE(row.pressed(scene)) << "one Enter";
  }
}

TEST(FirstPress, EscapeCollectsAnOpenedGiftAndClosesItsScreen) {
  FrontEndScene scene;
  scene.Build();
  scene.Seconds(2);
  scene.ui().ShowRewardScreen(&scene.CarNamed("CAR_VIPER"), 4, 40, 1, true);
  scene.Seconds(1.5);
  RewardScreen& gift = *scene.ui()._rewardScreen;
  scene.Play("0 cancel\n");
  scene.Seconds(0.2);
  EXPECT_TRUE(gift.isShown()) << "unopened, the gift has no way back";
  ASSERT_TRUE(scene.Press("Open"));
  scene.Seconds(8);
  ASSERT_TRUE(gift.canCollect());
  scene.Play("0 cancel\n");
  scene.Seconds(0.5);
  EXPECT_FALSE(gift.isShown());
  EXPECT_TRUE(scene.ui()._mainMenu->activeInHierarchy());
}

/// A prize or gift collected with the keys hands the focus to the menu at once: the very next Enter,
/// one frame later, presses Play.
TEST(FirstPress, TheFirstEnterAfterAPrizeIsCollectedPressesPlay) {
  struct Row {
    const char* what;
    bool isGift;
  };
  for (const Row& row : {Row{"championship prize", false}, Row{"daily gift", true}}) {
    SCOPED_TRACE(row.what);
    FrontEndScene scene;
    scene.Build();
    scene.Seconds(2);
    scene.ui().ShowRewardScreen(&scene.CarNamed("CAR_VIPER"), 4, 40, 1, row.isGift);
    scene.Seconds(1.5);
    RewardScreen& prize = *scene.ui()._rewardScreen;
    scene.Play("0 navigate 0 0\n0.1 submit\n"); // the keys open it
    for (int frame = 0; frame < 600 && !prize.canCollect(); ++frame) scene.Frames(1);
    ASSERT_TRUE(prize.canCollect());
    scene.Frames(2);
    ASSERT_TRUE(scene.uiSystem.selected());
    scene.Play("0 submit\n"); // collects
    scene.Frames(2);
    ASSERT_FALSE(prize.isShown());
    ASSERT_TRUE(scene.ui()._mainMenu->activeInHierarchy());
    scene.Play("0 submit\n");
    scene.Frames(2);
    EXPECT_FALSE(scene.ui()._mainMenu->activeInHierarchy()) << "the first Enter pressed Play";
  }
}

} // namespace
} // namespace Tovi::test
