#include "tests/game/frontend/FrontEndScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Slider.h"

#include <set>

#include <gtest/gtest.h>

namespace Tovi::test {
namespace {

bool Shown(const vb::Ref<vb::Entity>& entity) { return entity && entity->activeInHierarchy(); }

/// A scene whose player owns `car` at `level` with `cards` cards and `coins` coins, on the select screen.
struct Garage : FrontEndScene {
  Car* car = nullptr;
  Garage(const std::string& name, int level, int cards, int coins) {
    env.store().SetInt(UI::CURRENT_CAR_IDX, 0); // not a first start
    env.store().SetInt(name + "_LVL", level);
    env.store().SetInt(name + "_NUM", cards);
    env.store().SetInt("USR_COINS", coins);
    Build();
    car = &CarNamed(name);
    ui()._currentCarIdx = ui().IndexOfCar(car);
    ui().OpenSelectCar();
  }
  SelectCar& screen() const { return *ui()._selectCar; }
};

TEST(SelectCarScreen, ShowsTheLevelsPriceCardsAndStatsAndHidesWhatALockedOrTopCarCannotDo) {
  struct Row {
    int level;
    int cards;
    const char* levelText;
    const char* cardsText;
    const char* price;
    float upgradeBar;
    float speed; ///< range 0.2 to 0.8 over ten levels
    bool upgrade;
    bool use;
  };
  const Row rows[] = {
      {-1, 0, "LOCKED", "0/1 CARDS", "", 0, 0.2f, false, false},
      {0, 1, "LEVEL 1", "1/2 CARDS", "5", 0.5f, 0.2f, true, true},
      {2, 6, "LEVEL 3", "6/10 CARDS", "50", 0.6f, 0.32f, true, true},
      {9, 5000, "LEVEL 10", "5000/1000 CARDS", "10000", 1, 0.74f, true, true},
      {10, 0, "LEVEL 11", "0/1000 CARDS", "10000", 0, 0.8f, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.levelText);
    Garage garage("CAR_TITAN", row.level, row.cards, 0);
    SelectCar& screen = garage.screen();
    EXPECT_EQ(screen._carLevelText->text(), row.levelText);
    EXPECT_EQ(screen._carNameText->text(), "Titan");
    EXPECT_EQ(screen._numOwnedText->text(), row.cardsText) << "a locked car's own line, not the last car's";
    EXPECT_FLOAT_EQ(screen._upgradeSlider->value(), row.upgradeBar);
    if (row.level >= 0) {
      EXPECT_EQ(screen._coinCostText->text(), row.price);
    }
    EXPECT_NEAR(screen._speedSlider->value(), row.speed, 1e-5);
    EXPECT_FLOAT_EQ(screen._handlingSlider->value(), SelectCar::StatValue({0, 1}, *garage.car, row.level));
    EXPECT_EQ(Shown(screen._upgradeButtonObj), row.upgrade);
    EXPECT_EQ(Shown(screen._useButtonObj), row.use);
  }
}

TEST(SelectCarScreen, CardsAreTestedBeforeCoins) {
  struct Row {
    const char* what;
    int cards;
    int coins; ///< level 1 costs 4 cards and 20 coins
    const char* opens;
  };
  const Row rows[] = {
      {"short of both", 3, 19, "More Cars"},
      {"short of cards", 3, 500, "More Cars"},
      {"one coin short", 4, 19, "More Coins"},
      {"enough of both", 4, 20, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Garage garage("CAR_BOLT", 1, row.cards, row.coins);
    garage.screen().OnUpgradePressed();
    garage.Frames(1);
    UI& ui = garage.ui();
    EXPECT_EQ(ui._moreCarsScreen->isShown(), std::string(row.opens) == "More Cars");
    EXPECT_EQ(ui._moreCoinsScreen->isShown(), std::string(row.opens) == "More Coins");
    EXPECT_EQ(garage.screen().isUpgrading(), std::string(row.opens).empty());
    for (AddItemsScreen* popup : {ui._moreCarsScreen.get(), ui._moreCoinsScreen.get()})
      if (popup->isShown()) {
        EXPECT_EQ(popup->_rewardCar.get(), garage.car);
      }
  }
}

TEST(SelectCarScreen, AnUpgradeShortOfCardsThenOfCoinsGetsThemFromAdvertsAndThenSucceeds) {
  // Level 0 to 1 costs 2 cards and 5 coins: one card and 4 coins to start with.
  Garage garage("CAR_BOLT", 0, 1, 4);
  garage.SetAdvertReady(true);
  UI& ui = garage.ui();
  SelectCar& screen = garage.screen();

  ASSERT_TRUE(garage.Press("Upgrade Button"));
  ASSERT_TRUE(ui._moreCarsScreen->isShown());
  EXPECT_TRUE(Shown(ui._moreCarsScreen->_adButton));
  ASSERT_TRUE(garage.Press("Watch"));
  garage.Watch(true);
  const int cards = garage.car->numOwned();
  EXPECT_GE(cards, 2) << "one or two cards of the car on show";
  EXPECT_EQ(garage.SavedInt("CAR_BOLT_NUM"), cards);
  EXPECT_FALSE(ui._moreCarsScreen->isShown());
  EXPECT_NE(ui._floatAwayText->text().find("Bolt"), std::string::npos) << ui._floatAwayText->text();
  EXPECT_EQ(screen._numOwnedText->text(), std::to_string(cards) + "/2 CARDS") << "refreshed at once";
  EXPECT_FLOAT_EQ(screen._upgradeSlider->value(), 1);

  garage.SetAdvertReady(true);
  ASSERT_TRUE(garage.Press("Upgrade Button"));
  ASSERT_TRUE(ui._moreCoinsScreen->isShown());
  ASSERT_TRUE(garage.Press("Watch"));
  garage.Watch(false);
  EXPECT_EQ(garage.ladder().numUserCoins(), 4) << "a skipped advert grants nothing";
  EXPECT_TRUE(ui._moreCoinsScreen->isShown()) << "and leaves the offer up";

  garage.SetAdvertReady(true);
  ASSERT_TRUE(garage.Press("Watch"));
  garage.Watch(true);
  EXPECT_EQ(garage.ladder().numUserCoins(), 5) << "league 1 grants one coin";
  EXPECT_EQ(garage.SavedInt("USR_COINS"), 5);

  ASSERT_TRUE(garage.Press("Upgrade Button"));
  EXPECT_TRUE(screen.isUpgrading());
  EXPECT_FALSE(Shown(screen._upgradeButtonObj));
  EXPECT_FALSE(Shown(screen._useButtonObj));
  EXPECT_EQ(screen._carLevelText->text(), "LEVEL 2");
  EXPECT_EQ(garage.SavedInt("CAR_BOLT_LVL"), 1);
  EXPECT_EQ(garage.SavedInt("CAR_BOLT_NUM"), cards - 2);
  EXPECT_EQ(garage.SavedInt("USR_COINS"), 0);
  ASSERT_EQ(garage.Events("Car_Upgrade").size(), 1u);
  EXPECT_NE(garage.Events("Car_Upgrade").front().find("\"toLevel\":1"), std::string::npos);
  EXPECT_EQ(garage.Events("Car_Upgraded").size(), 1u);
  garage.Seconds(4);
  EXPECT_FALSE(screen.isUpgrading());
  EXPECT_TRUE(Shown(screen._useButtonObj));
  EXPECT_NEAR(screen._speedSlider->value(), SelectCar::StatValue({0.2f, 0.8f}, *garage.car, 1), 1e-6);
  EXPECT_EQ(screen._numOwnedText->text(), std::to_string(cards - 2) + "/4 CARDS");
}

TEST(SelectCarScreen, TheLastUpgradeLeavesNoUpgradeButton) {
  Garage garage("CAR_TITAN", 9, 1000, 10000);
  garage.screen().OnUpgradePressed();
  garage.Seconds(6);
  EXPECT_EQ(garage.car->userLevel(), 10);
  EXPECT_EQ(garage.ladder().numUserCoins(), 0);
  EXPECT_FALSE(Shown(garage.screen()._upgradeButtonObj));
  EXPECT_TRUE(Shown(garage.screen()._useButtonObj));
}

TEST(MoreItemsScreen, CoinGrantsAreAQuarterOfALeaguesPrizeDrawAndAtLeastOne) {
  struct Row {
    vb::Vec2Int range;
    int low;
    int high;
  };
  const Row rows[] = {{{1, 5}, 1, 1}, {{10, 20}, 2, 5}, {{50, 100}, 12, 25}};
  vb::Random::InitState(7);
  for (const Row& row : rows) {
    int lowest = 1 << 30, highest = 0;
    for (int i = 0; i < 400; ++i) {
      const int grant = AddItemsScreen::CoinGrant(row.range);
      lowest = std::min(lowest, grant);
      highest = std::max(highest, grant);
    }
    EXPECT_EQ(lowest, row.low) << row.range.x;
    EXPECT_EQ(highest, row.high) << row.range.x;
  }
}

TEST(MoreItemsScreen, WithoutAnAdvertItExplainsAndTheOkButtonCloses) {
  Garage garage("CAR_BOLT", 0, 0, 0);
  UI& ui = garage.ui();
  ASSERT_TRUE(garage.Press("Upgrade Button"));
  AddItemsScreen& popup = *ui._moreCarsScreen;
  ASSERT_TRUE(popup.isShown());
  EXPECT_FALSE(Shown(popup._adButton));
  EXPECT_TRUE(Shown(popup._okButton));
  EXPECT_EQ(popup._text->text(), LocalizationUtil::GetString("MORE_CARS_NO_AD"));
  ASSERT_TRUE(garage.Press("Ok"));
  garage.Seconds(0.5);
  EXPECT_FALSE(popup.isShown());
  EXPECT_EQ(garage.car->numOwned(), 0);
}

/// The ways a prize of 4 cards and 40 coins can be opened.
TEST(RewardScreenPaths, EachOpenGrantsItsMultipleAndOffersDoublingOnlyAfterAPlainOne) {
  struct Row {
    const char* what;
    bool advert;      ///< a rewarded advert is ready
    const char* open; ///< the button pressed
    bool watched;     ///< the advert ran to its end
    bool doubleAfter; ///< the double-it offer is taken (and watched)
    int cards;
    int coins;
    const char* coinLine;
    const char* cardLine;
    bool offered; ///< the double-it offer showed
  };
  const Row rows[] = {
      {"plain, no advert", false, "Open", false, false, 4, 40, "x 40", "x 4", false},
      {"plain, not doubled", true, "Open", false, false, 4, 40, "x 40", "x 4", true},
      {"plain, then doubled", true, "Open", false, true, 8, 80, "x 80", "x 8", true},
      {"tripled", true, "Open x3", true, false, 12, 120, "x 120", "x 12", false},
      {"triple skipped", true, "Open x3", false, false, 0, 0, "", "", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FrontEndScene scene;
    scene.env.store().SetInt(UI::CURRENT_CAR_IDX, 0); // not a first start
    scene.Build();
    scene.SetAdvertReady(row.advert);
    Car& prize = scene.CarNamed("CAR_VIPER");
    scene.ladder().OfferPrize({prize, 4, 40, 1, false});
    RewardScreen& screen = *scene.ui()._rewardScreen;
    EXPECT_EQ(screen._titleText->text(), "LEAGUE 1 CHAMPION!");
    scene.Seconds(0.6);
    EXPECT_EQ(Shown(screen._openButons), row.advert);
    EXPECT_EQ(Shown(screen._openButonsNoAd), !row.advert);
    ASSERT_TRUE(scene.Press(row.open));
    if (std::string(row.open) == "Open x3") scene.Watch(row.watched);
    scene.Seconds(6);
    EXPECT_EQ(prize.numOwned(), row.doubleAfter ? 4 : row.cards);
    if (row.doubleAfter) {
      ASSERT_TRUE(scene.Press("Double"));
      scene.Watch(true);
      scene.Seconds(2);
    }
    EXPECT_EQ(scene.SavedInt("CAR_VIPER_NUM", 0), row.cards);
    EXPECT_EQ(scene.SavedInt("USR_COINS", 0), row.coins);
    EXPECT_EQ(screen._coinText->text(), row.coinLine);
    EXPECT_EQ(screen._rewardAmtText->text(), row.cardLine);
    if (row.cards == 0) {
      EXPECT_EQ(screen.state(), RewardScreen::State::Closed) << "the offer stays, nothing granted";
      EXPECT_TRUE(Shown(screen._openButons));
      continue;
    }
    EXPECT_EQ(scene.ladder().currentLevel(), 1) << "opening moves the ladder to the next league";
    EXPECT_EQ(scene.ladder().currentGame(), 0);
    EXPECT_EQ(Shown(screen._collectButtons), row.offered && !row.doubleAfter);
    EXPECT_EQ(Shown(screen._collectButtonsNoAd), !row.offered || row.doubleAfter);
    EXPECT_TRUE(Shown(screen._prizeRoot->entity()));
    ASSERT_TRUE(screen._rewardObj);
    EXPECT_EQ(screen._rewardObj->layer(), 5);
    EXPECT_FALSE(screen._rewardObj->GetComponent<Car>()->enabled());
  }
}

TEST(RewardScreenPaths, TheTripledCountUpsStepThroughEachSumWithRisingChimes) {
  std::unique_ptr<vb::AudioSystem> audio = vb::AudioSystem::Create(vb::AudioMode::Silent);
  FrontEndScene scene;
  scene.world.AddSystem(*audio);
  scene.env.store().SetInt(UI::CURRENT_CAR_IDX, 0); // not a first start
  scene.Build();
  scene.SetAdvertReady(true);
  scene.ladder().OfferPrize({scene.CarNamed("CAR_VIPER"), 4, 40, 1, false});
  RewardScreen& screen = *scene.ui()._rewardScreen;
  scene.Seconds(0.6);
  ASSERT_TRUE(scene.Press("Open x3"));
  std::vector<std::string> coinLines, cardLines;
  std::vector<float> chimes;
  std::set<const vb::AudioSource*> sounding;
  for (int frame = 0; frame < 60 * 7; ++frame) {
    if (frame == 6) scene.network.settings().closesItself = true; // the advert runs to its end
    scene.network.settings().rewardedSeconds = 0.05;
    scene.Frames(1);
    for (const std::string* text : {&screen._coinText->text(), &screen._rewardAmtText->text()}) {
      std::vector<std::string>& lines = text == &screen._coinText->text() ? coinLines : cardLines;
      if (!text->empty() && (lines.empty() || lines.back() != *text)) lines.push_back(*text);
    }
    std::set<const vb::AudioSource*> now;
    for (vb::AudioSource* source : scene.world.FindAll<vb::AudioSource>())
      if (source->isPlaying() && source->clip() == screen._coinSfx) {
        now.insert(source);
        if (!sounding.count(source)) chimes.push_back(source->pitch());
      }
    sounding = now;
  }
  scene.world.RemoveSystem(*audio);
  EXPECT_EQ(coinLines, (std::vector<std::string>{"x 40", "x 80", "x 120"}));
  EXPECT_EQ(cardLines, (std::vector<std::string>{"x 4", "x 8", "x 12"}));
  ASSERT_TRUE(screen._coinSfx);
  EXPECT_EQ(chimes, (std::vector<float>{1, 1.25f, 1.5f, 1.75f, 2, 2.25f}));
  EXPECT_EQ(scene.SavedInt("CAR_VIPER_NUM"), 12);
  EXPECT_EQ(scene.SavedInt("USR_COINS"), 120);
  EXPECT_TRUE(Shown(screen._collectButtonsNoAd)) << "no double-it offer after a tripled open";
}

TEST(RewardScreenPaths, CollectAndUseChoosesThePrizeCarAndOpensItsSelectScreen) {
  FrontEndScene scene;
  scene.env.store().SetInt(UI::CURRENT_CAR_IDX, 0); // not a first start
  scene.Build();
  Car& prize = scene.CarNamed("CAR_PHANTOM");
  ASSERT_EQ(prize.userLevel(), -1);
  scene.ladder().OfferPrize({prize, 3, 10, 1, false});
  scene.Seconds(0.6);
  scene.ui()._rewardScreen->OpenReward(1);
  scene.Seconds(6);
  ASSERT_TRUE(scene.Press("Use Now"));
  UI& ui = scene.ui();
  EXPECT_EQ(scene.SavedInt(UI::CURRENT_CAR_IDX), ui.IndexOfCar(&prize));
  EXPECT_FALSE(ui._rewardScreen->isShown());
  EXPECT_FALSE(ui._rewardScreen->_rewardObj) << "the prize model is gone with the screen";
  EXPECT_TRUE(Shown(ui._selectCar->entity()));
  EXPECT_EQ(ui._selectCar->_currentCar.get(), &prize);
  EXPECT_EQ(ui._selectCar->_carLevelText->text(), "LEVEL 1") << "already unlocked";
}

TEST(RewardScreenPaths, APrizeLeftUnopenedShowsAgainAtTheNextStartAndIsGrantedOnce) {
  FrontEndScene scene;
  scene.env.store().SetInt(UI::CURRENT_CAR_IDX, 0); // not a first start
  scene.Build();
  scene.ladder().OfferPrize({scene.CarNamed("CAR_COMET"), 5, 30, 1, false});
  scene.Seconds(0.6);
  scene.world.scenes().LoadSceneAsync("Game"); // the game closes with the prize closed, and starts again
  scene.Frames(3);
  RewardScreen& screen = *scene.ui()._rewardScreen;
  ASSERT_TRUE(screen.isShown()) << "the prize is shown again";
  EXPECT_EQ(scene.Events("Tournament_Win").size(), 1u) << "and counted once";
  EXPECT_EQ(scene.Events("Car_Unlocked").size(), 1u);
  EXPECT_EQ(screen._rewardCar.get(), &scene.CarNamed("CAR_COMET"));
  EXPECT_EQ(screen._numCars, 5);
  EXPECT_EQ(screen._numCoins, 30);
  scene.Seconds(0.6);
  ASSERT_TRUE(scene.Press("Open"));
  scene.Seconds(6);
  ASSERT_TRUE(scene.Press("Collect"));
  scene.world.scenes().LoadSceneAsync("Game");
  scene.Frames(3);
  EXPECT_FALSE(scene.ui()._rewardScreen->isShown()) << "once opened it is gone";
  EXPECT_EQ(scene.SavedInt("CAR_COMET_NUM"), 5);
  EXPECT_EQ(scene.SavedInt("USR_COINS"), 30);
  EXPECT_EQ(scene.SavedInt("USR_LVL"), 1);
  scene.ladder().OfferPrize({scene.CarNamed("CAR_COMET"), 5, 30, 1, false});
  EXPECT_EQ(scene.Events("Tournament_Win").size(), 2u) << "a prize alike the collected one is another prize";
}

TEST(RewardScreenPaths, ADailyGiftLeavesTheLadderWhereItIs) {
  FrontEndScene scene;
  scene.env.store().SetInt("USR_LVL", 2);
  scene.env.store().SetInt("GAME_ID", 1);
  scene.Build();
  scene.ladder().OfferPrize({scene.CarNamed("CAR_BOLT"), 2, 7, 2, true});
  RewardScreen& screen = *scene.ui()._rewardScreen;
  EXPECT_EQ(screen._titleText->text(), "DAILY GIFT!");
  scene.Seconds(0.6);
  screen.OpenReward(1);
  scene.Seconds(6);
  EXPECT_EQ(scene.ladder().currentLevel(), 2);
  EXPECT_EQ(scene.ladder().currentGame(), 1);
  EXPECT_EQ(scene.SavedInt("USR_COINS"), 7);
  ASSERT_TRUE(scene.Press("Collect"));
  EXPECT_FALSE(screen.isShown());
  EXPECT_TRUE(Shown(scene.ui()._mainMenu));
}

} // namespace
} // namespace Tovi::test
