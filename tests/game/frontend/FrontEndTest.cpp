#include "tests/game/frontend/FrontEndScene.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "game/text/ProfanityFilter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Tovi::test {
namespace {

bool Shown(const vb::Ref<vb::Entity>& entity) { return entity && entity->activeInHierarchy(); }

TEST(FrontEnd, FirstStartGivesOneCarOfTheFirstPrizePoolAndStoresItBeforeTheMenuShows) {
  FrontEndScene scene;
  scene.Build();
  UI& ui = scene.ui();
  const int index = scene.SavedInt(UI::CURRENT_CAR_IDX);
  ASSERT_GE(index, 0);
  EXPECT_EQ(ui._currentCarIdx, index);
  Car& car = scene.CarAt(index);
  const CarRefs& pool = scene.ladder().GetRewardCars(0);
  EXPECT_NE(std::find(pool.begin(), pool.end(), vb::Ref<Car>(car)), pool.end()) << car._settings.name;
  EXPECT_EQ(car.numOwned(), 1);
  EXPECT_EQ(car.userLevel(), 0);
  EXPECT_TRUE(Shown(ui._mainMenu));
  EXPECT_EQ(scene.director()._userCar.get(), &car);
  EXPECT_EQ(ui._lastResultText->text(), "READY");
}

TEST(FrontEnd, AStoreThatKeepsNothingIsToldOnceAtTheMenu) {
  FrontEndScene scene;
  vb::PreferenceStore memoryOnly;
  memoryOnly.Open("/proc/vroomball-nowhere/prefs.db"); // no file can be made there: it lives in memory only
  ASSERT_TRUE(memoryOnly.isMemoryOnly());
  vb::PreferenceStore* saved = vb::Prefs::Install(&memoryOnly);
  scene.Build();
  UI& ui = scene.ui();
  EXPECT_TRUE(Shown(ui._floatAwayText->entity()));
  EXPECT_EQ(ui._floatAwayText->text(), LocalizationUtil::GetString("PROGRESS_NOT_SAVED"));
  scene.Seconds(3);
  ui.OpenMainMenu(false);
  scene.Frames(1);
  EXPECT_FALSE(Shown(ui._floatAwayText->entity())) << "once per run";
  vb::Prefs::Install(saved);
}

TEST(FrontEnd, BrowsingWrapsAroundHandsTheViewBetweenTheTwoCamerasAndBackingOutShowsTheStoredCar) {
  FrontEndScene scene;
  scene.env.store().SetInt(UI::CURRENT_CAR_IDX, 7);
  scene.env.store().SetInt("CAR_BRICK_NUM", 1);
  scene.Build();
  UI& ui = scene.ui();
  Gameplay_Driving& director = scene.director();
  ui.OpenSelectCar();
  EXPECT_TRUE(Shown(ui._selectCar->entity()));
  EXPECT_FALSE(Shown(ui._mainMenu));
  EXPECT_TRUE(director._carSelectCamera->entity().activeSelf());
  EXPECT_FALSE(director._carSelectCamera2->entity().activeSelf());

  struct Row {
    void (UI::*step)();
    int expected;
  };
  const Row rows[] = {{&UI::OnNextCar, 0}, {&UI::OnPrevCar, 7}, {&UI::OnPrevCar, 6}, {&UI::OnNextCar, 7}};
  bool secondLive = false;
  for (const Row& row : rows) {
    (ui.*row.step)();
    secondLive = !secondLive;
    EXPECT_EQ(ui._currentCarIdx, row.expected);
    vb::VirtualCamera& live = secondLive ? *director._carSelectCamera2 : *director._carSelectCamera;
    EXPECT_TRUE(live.entity().activeSelf()) << "each step hands the view to the other camera";
    EXPECT_FALSE((secondLive ? *director._carSelectCamera : *director._carSelectCamera2).entity().activeSelf());
    EXPECT_EQ(live.lookAt.get(), &scene.CarAt(row.expected).transform());
    EXPECT_EQ(ui._selectCar->_currentCar.get(), &scene.CarAt(row.expected));
  }
  ui.OnNextCar(); // to car 0, not stored
  ui.CloseSelectCarAndRevert();
  EXPECT_EQ(ui._currentCarIdx, 7);
  EXPECT_EQ(scene.director()._userCar.get(), &scene.CarAt(7));
  EXPECT_TRUE(Shown(ui._mainMenu));
  EXPECT_FALSE(Shown(ui._selectCar->entity()));

  ui.OpenSelectCar();
  ui.OnPrevCar();
  ui.CloseSelectCar();
  EXPECT_EQ(scene.SavedInt(UI::CURRENT_CAR_IDX), 6);
}

TEST(FrontEnd, WhileTheLadderAnimatesTheCarButtonArrowsAndBumpersDoNothing) {
  FrontEndScene scene;
  scene.Build();
  UI& ui = scene.ui();
  const int start = ui._currentCarIdx;
  scene.ladder()._isBusy = true;
  ui.OpenSelectCar();
  ui.OnNextCar();
  ui.OnPrevCar();
  EXPECT_FALSE(Shown(ui._selectCar->entity()));
  EXPECT_EQ(ui._currentCarIdx, start);
}

TEST(FrontEnd, ThePadBumpersOpenTheCarSelectScreenAndBrowse) {
  FrontEndScene scene;
  scene.env.store().SetInt(UI::CURRENT_CAR_IDX, 2);
  scene.Build();
  UI& ui = scene.ui();
  scene.Play("0.05 press right_bumper\n0.1 release right_bumper\n0.2 press right_bumper\n0.25 release right_bumper\n"
             "0.4 press left_bumper\n0.45 release left_bumper\n0.5 press left_bumper\n0.55 release left_bumper\n");
  scene.Seconds(0.15);
  EXPECT_TRUE(Shown(ui._selectCar->entity())) << "the right bumper on the menu opens the car select screen";
  EXPECT_EQ(ui._currentCarIdx, 3);
  scene.Seconds(0.15);
  EXPECT_EQ(ui._currentCarIdx, 4);
  scene.Seconds(0.3);
  EXPECT_EQ(ui._currentCarIdx, 2);
  EXPECT_EQ(scene.SavedInt(UI::CURRENT_CAR_IDX), 2) << "browsing stores nothing";
}

TEST(FrontEnd, BuyingNoAdsSwitchesThemOffAndHidesItsButton) {
  FrontEndScene scene;
  scene.Build();
  ASSERT_TRUE(Shown(scene.ui()._noAdsButtonObj));
  ASSERT_TRUE(scene.Press("No Ads Button"));
  EXPECT_TRUE(Game::adManager().noAds());
  EXPECT_EQ(scene.SavedInt("NOADS"), 1);
  EXPECT_FALSE(Shown(scene.ui()._noAdsButtonObj));
}

TEST(FrontEnd, ANameWithAListedWordIsRefusedAndAnyOtherIsStored) {
  FrontEndScene scene;
  scene.Build();
  UI& ui = scene.ui();
  ui.OnUserNameEditEnd("Speedy");
  EXPECT_EQ(scene.env.SavedString(UI::USERNAME), "Speedy");
  const std::string listed = ui._profanityFilter->badWords().front();
  ui._userNameField->SetTextWithoutNotify("x" + listed);
  ui.OnUserNameEditEnd("x" + listed);
  EXPECT_EQ(ui.userName(), "Speedy");
  EXPECT_EQ(scene.env.SavedString(UI::USERNAME), "Speedy");
  EXPECT_EQ(ui._userNameField->text(), "Speedy");
  EXPECT_TRUE(Shown(ui._floatAwayText->entity()));
  EXPECT_EQ(ui._floatAwayText->text(), LocalizationUtil::GetString("DIRTY_NAME"));
  ui.OnUserNameEditEnd("");
  EXPECT_EQ(scene.env.SavedString(UI::USERNAME), "") << "the empty name is accepted";
}

TEST(FrontEnd, EveryComputerDriverNamePassesTheNameFilterAndIsNoCarsName) {
  FrontEndScene scene;
  scene.Build();
  const UI& ui = scene.ui();
  ASSERT_GE(ui._userNames.size(), 20u);
  for (const std::string& name : ui._userNames) EXPECT_FALSE(ui._profanityFilter->containBadWord(name).has_value()) << name;
  for (const vb::Ref<Car>& car : scene.director()._availableCars)
    EXPECT_EQ(std::count(ui._userNames.begin(), ui._userNames.end(), car->localizedName()), 0) << "a driver named like a car";
}

TEST(FrontEnd, ComputerNamesArePlainFourInFiveTimesAndOtherwiseCarryANumberFromTheTwoRanges) {
  FrontEndScene scene;
  scene.Build();
  UI& ui = scene.ui();
  ui._userNames = {"Ana"};
  int plain = 0, low = 0, high = 0;
  constexpr int DRAWS = 20000;
  for (int i = 0; i < DRAWS; ++i) {
    const std::string name = ui.GetRandomUsername();
    ASSERT_EQ(name.rfind("Ana", 0), 0u);
    const std::string suffix = name.substr(3);
    if (suffix.empty()) {
      ++plain;
      continue;
    }
    const int number = std::stoi(suffix);
    ASSERT_TRUE((number >= 0 && number <= 98) || (number >= 100 && number <= 199)) << number;
    ++(number >= 100 ? high : low);
  }
  EXPECT_NEAR(plain / double(DRAWS), 0.80, 0.015);
  EXPECT_NEAR(low / double(DRAWS), 0.16, 0.015);
  EXPECT_NEAR(high / double(DRAWS), 0.04, 0.008);
}

/// The road back from a match: result text, counts, the ladder's sequence and what it offers afterwards.
TEST(FrontEnd, GameOverRoutesToTheLaddersWinOrLossAndItsRematchOffer) {
  struct Row {
    const char* what;
    int game; ///< of league index 2 (three games)
    bool isWin;
    bool advertReady;
    const char* result;
    int gameAfter;
    bool rematchOffered;
  };
  const Row rows[] = {
      {"win moves one game on", 0, true, true, "VICTORY", 1, false},
      {"loss at game 2 with an advert offers the rematch", 2, false, true, "DEFEAT", 1, true},
      {"loss at game 2 without an advert offers play", 2, false, false, "DEFEAT", 1, false},
      {"loss at game 0 has nothing to give back", 0, false, true, "DEFEAT", 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FrontEndScene scene;
    scene.env.store().SetInt("USR_LVL", 2);
    scene.env.store().SetInt("GAME_ID", row.game);
    scene.env.store().SetInt(UI::NUM_WINS, 4);
    scene.env.store().SetInt(UI::NUM_LOSSES, 2);
    scene.Build();
    scene.SetAdvertReady(row.advertReady);
    UI& ui = scene.ui();
    ui.OnPlayPressed();
    EXPECT_FALSE(Shown(ui._mainMenu));
    EXPECT_TRUE(Shown(ui._gameplayHud));
    ui.OnGameOver(row.isWin);
    EXPECT_EQ(ui._lastResultText->text(), LocalizationUtil::GetString(row.result));
    EXPECT_TRUE(Shown(ui._mainMenu));
    EXPECT_FALSE(Shown(ui._gameplayHud));
    EXPECT_EQ(scene.SavedInt(UI::NUM_WINS), row.isWin ? 5 : 4);
    EXPECT_EQ(scene.SavedInt(UI::NUM_LOSSES), row.isWin ? 2 : 3);
    EXPECT_TRUE(scene.ladder().isBusy());
    EXPECT_EQ(scene.Events("game_over").size(), 1u);
    scene.Seconds(8);
    EXPECT_FALSE(scene.ladder().isBusy());
    EXPECT_EQ(scene.ladder().currentGame(), row.gameAfter);
    EXPECT_EQ(Shown(scene.ladder()._rematchButton), row.rematchOffered);
    EXPECT_TRUE(Shown(scene.ladder()._playButton)) << "play stays, rematch or not";
  }
}

TEST(FrontEnd, ResetErasesEveryKeyAndTheNextStartIsAFirstStart) {
  FrontEndScene scene;
  scene.env.store().SetInt("USR_LVL", 3);
  scene.env.store().SetInt("USR_COINS", 500);
  scene.env.store().SetString("USERNAME", "Kim");
  scene.env.store().SetString("LANG", "German");
  scene.env.store().SetInt("NOADS", 1);
  scene.env.store().SetString("NEXT_GIFT", "2026-12-26T09:00:00+00:00");
  scene.env.store().SetInt("CAR_TITAN_LVL", 4);
  scene.env.store().SetInt("CAR_TITAN_NUM", 9);
  scene.env.store().SetInt(UI::CURRENT_CAR_IDX, 5);
  scene.env.store().Save();
  scene.Build();
  scene.ui().ResetGame();
  const std::vector<std::string> erased = scene.SavedKeys();
  EXPECT_TRUE(erased.empty()) << erased.size() << " keys survived, the first " << (erased.empty() ? "" : erased.front());
  scene.Frames(3); // the scene loads again
  UI& ui = scene.ui();
  EXPECT_EQ(ui.userName(), "Player");
  EXPECT_EQ(scene.ladder().currentLevel(), 0);
  EXPECT_EQ(scene.ladder().numUserCoins(), 0);
  EXPECT_GE(scene.SavedInt(UI::CURRENT_CAR_IDX), 0) << "a first start again";
  EXPECT_EQ(scene.CarNamed("CAR_TITAN").userLevel(), -1);
}

TEST(FrontEnd, AStoredCarIndexBeyondTheListIsReadAsNoneWithoutTakingCardsAway) {
  FrontEndScene scene;
  scene.env.store().SetInt(UI::CURRENT_CAR_IDX, 99);
  for (const std::string& name : FrontEndScene::CAR_NAMES) scene.env.store().SetInt(name + "_NUM", 3);
  scene.Build();
  const int index = scene.SavedInt(UI::CURRENT_CAR_IDX);
  ASSERT_GE(index, 0);
  ASSERT_LT(index, 8);
  EXPECT_EQ(scene.CarAt(index).numOwned(), 3);
}

TEST(FrontEnd, ThePrizeRoutingLogsTheUnlockOnlyForACarNotYetOwned) {
  struct Row {
    bool isGift;
    int owned;
    const char* event;
    size_t unlocks;
  };
  const Row rows[] = {{false, 0, "Tournament_Win", 1}, {false, 2, "Tournament_Win", 0}, {true, 0, "Daily_Gift", 1}};
  for (const Row& row : rows) {
    FrontEndScene scene;
    scene.env.store().SetInt(UI::CURRENT_CAR_IDX, 0); // not a first start
    scene.env.store().SetInt("CAR_VIPER_NUM", row.owned);
    scene.Build();
    UI& ui = scene.ui();
    ui.ShowRewardScreen(&scene.CarNamed("CAR_VIPER"), 4, 40, 1, row.isGift);
    EXPECT_TRUE(ui._rewardScreen->isShown());
    EXPECT_FALSE(Shown(ui._mainMenu));
    EXPECT_EQ(scene.Events("Car_Unlocked").size(), row.unlocks);
    ASSERT_EQ(scene.Events(row.event).size(), 1u);
    EXPECT_NE(scene.Events(row.event).front().find("\"rewardCar\":\"CAR_VIPER\""), std::string::npos);
  }
}

} // namespace
} // namespace Tovi::test
