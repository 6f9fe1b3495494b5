/*
 * Checks the tournament ladder by storing a position, building the menu scene over it, calling the
 * ladder's entry points and letting frames run. Results are read twice: from the live ladder and
 * its markers, and from a fresh store on the same file, which shows what would survive a restart.
 * Order matters: the position must be stored before Build, because the ladder reads it while the
 * scene loads, and the small default tables go in after Build. Tests that skip the default tables
 * run on the ones the game's own builder fills in. The last two tests look at those tables
 * themselves.
 */
#include "tests/game/tournament/LadderScene.h"

#include "content/frontend/LeagueTables.h"
#include "engine/core/Log.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/ui/Image.h"
#include "engine/ui/TransitionAnimator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>

namespace Tovi {
namespace {

using test::LadderScene;

// A null reference counts as hidden. Only the object's own flag is read, so a hidden parent makes
// no difference.
bool Shown(const vb::Ref<vb::Entity>& entity) { return entity && entity->activeSelf(); }

// The icon a marker shows ("trophy", "win", "loss", "pending"; "" for none or several).
std::string IconOf(const GameMarker& marker) {
  // The first visible icon adds its name and a further one adds "+". With win and loss both on,
  // the text is "win+", which the last line turns into "", so a marker showing two icons fails a
  // comparison with either name.
  std::string shown;
  for (const auto& [name, icon] :
       {std::pair{"trophy", &marker._trophy}, {"win", &marker._win}, {"loss", &marker._loss}, {"pending", &marker._pending}})
    if (Shown(*icon)) shown += shown.empty() ? name : "+";
  return shown.find('+') == std::string::npos ? shown : "";
}

// The width of the bar's rectangle, which the ladder sets apart from the slider's value; a league
// of one game expects 0 here.
float BarWidth(const Tournament& ladder) { return vb::RectTransform::On(ladder._progressBar->entity()).sizeDelta().x; }

// Counts the log lines that hold the event name in quotes; the quotes keep out longer names that
// merely contain it. A log that can't be opened gives 0. The whole log is counted, so callers take
// a count beforehand and compare the difference.
int CountEvents(const std::string& event) {
  std::ifstream in(vb::AnalyticsLog::path());
  int count = 0;
  for (std::string line; std::getline(in, line);) count += line.find("\"" + event + "\"") != std::string::npos;
  return count;
}

// Covers how Setup turns a stored league and game into markers, bar, buttons and title, including
// stored values that are out of range.
TEST(Ladder, SetupLaysOutTheLeagueFromStorage) {
  struct Row {
    const char* what;
    int storedLevel, storedGame;
    int numGames;
    std::vector<float> markerX;     // active markers, left to right (empty: no row shown)
    std::vector<std::string> icons; // their icons
    // The value is the current game divided by the games minus one: game 3 of five gives 3/4 =
    // 0.75. A single game has no steps to divide, so it expects a full bar of width 0.
    float barValue, barWidth;
    bool backdrop;
    int gameAfter; // mirrored
    int savedGame; // stored (a value out of range is stored corrected)
    // Titles count from 1 while stored leagues count from 0, so stored league 12 reads "LEAGUE
    // 13".
    const char* title;
    const char* logged = nullptr; // the correction's warning; none when null
  };
  // Markers split the 300-unit bar evenly: five games leave four gaps of 75, three games leave two
  // of 150. A stored game equal to the number of games means the league was won; with no prize
  // pending, the ladder goes back to game 0.
  const Row rows[] = {
      {"fresh install: one game, no row", 0, 0, 1, {}, {}, 1, 0, false, 0, 0, "LEAGUE 1"},
      {"league 2: two markers, the second the trophy", 1, 0, 2, {0, 300}, {"pending", "trophy"}, 0, 300, true, 0, 0, "LEAGUE 2"},
      {"three games, two won", 2, 2, 3, {0, 150, 300}, {"win", "win", "trophy"}, 1, 300, true, 2, 2, "LEAGUE 3"},
      {"five games, three won",
       4,
       3,
       5,
       {0, 75, 150, 225, 300},
       {"win", "win", "win", "pending", "trophy"},
       0.75f,
       300,
       true,
       3,
       3,
       "LEAGUE 5"},
      {"league past the table: its last entry",
       12,
       1,
       5,
       {0, 75, 150, 225, 300},
       {"win", "pending", "pending", "pending", "trophy"},
       0.25f,
       300,
       true,
       1,
       1,
       "LEAGUE 13"},
      {"closed before the prize opened: game reset", 1, 2, 2, {0, 300}, {"pending", "trophy"}, 0, 300, true, 0, 0, "LEAGUE 2"},
      {"negative stored indices read as 0",
       -3,
       -2,
       1,
       {},
       {},
       1,
       0,
       false,
       0,
       0,
       "LEAGUE 1",
       "stored USR_LVL (int -3) is outside [0, 9999]; read and stored as 0"},
      {"league and game past every range: the last league, its first game",
       std::numeric_limits<int>::max(),
       std::numeric_limits<int>::max(),
       5,
       {0, 75, 150, 225, 300},
       {"pending", "pending", "pending", "pending", "trophy"},
       0,
       300,
       true,
       0,
       0,
       "LEAGUE 10000",
       "stored USR_LVL (int 2147483647) is outside [0, 9999]; read and stored as 9999"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    LadderScene scene;
    scene.Store(row.storedLevel, row.storedGame, 0);
    // The capture must exist before Build, since the warnings about stored values are logged while
    // the scene loads.
    vb::LogCapture log;
    scene.Build();
    // The expected figures rest on the default tables, so the ladder is set up a second time with
    // them before anything is checked.
    scene.UseDefaultTables();
    const Tournament& ladder = *scene.ladder;
    EXPECT_EQ(ladder._numGames, row.numGames);
    EXPECT_EQ(ladder.currentGame(), row.gameAfter);
    EXPECT_EQ(scene.SavedInt("GAME_ID"), row.savedGame);
    // This list holds one marker for each game even when no row is shown: a one-game league has
    // one entry here, yet no visible marker in the loop below.
    EXPECT_EQ(ladder._activeGameMarkers.size(), static_cast<size_t>(row.numGames));
    std::vector<float> xs;
    std::vector<std::string> icons;
    // Walks the full pool of markers, not just those in use, so one left visible by the first
    // setup would show up as an extra position.
    for (const vb::Ref<GameMarker>& marker : ladder._gameMarkers) {
      if (!marker->entity().activeSelf()) continue;
      const vb::Vec2 at = vb::RectTransform::On(marker->entity()).anchoredPosition();
      EXPECT_EQ(at.y, 0);
      xs.push_back(at.x);
      icons.push_back(IconOf(*marker));
    }
    // Exact comparison works because the expected positions are whole numbers, which a float holds
    // without rounding.
    EXPECT_EQ(xs, row.markerX);
    EXPECT_EQ(icons, row.icons);
    // Only the last game's marker is the trophy; in a one-game league that is the sole marker,
    // hidden or not.
    for (size_t i = 0; i < ladder._activeGameMarkers.size(); ++i)
      EXPECT_EQ(ladder._activeGameMarkers[i]->isTrophy(), static_cast<int>(i) == row.numGames - 1);
    EXPECT_FLOAT_EQ(ladder._progressBar->value(), row.barValue);
    EXPECT_FLOAT_EQ(BarWidth(ladder), row.barWidth);
    EXPECT_EQ(Shown(ladder._background), row.backdrop);
    EXPECT_TRUE(Shown(ladder._playButton));
    EXPECT_FALSE(Shown(ladder._rematchButton));
    EXPECT_EQ(ladder._levelText->text(), row.title);
    // A row without a warning looks for the wording common to the corrections, so a correction of
    // either stored index fails it.
    if (row.logged)
      EXPECT_TRUE(log.Contains(row.logged));
    else
      EXPECT_FALSE(log.Contains("read and stored as"));
  }
}

// Calls the marker's methods directly, without playing a game, to tie each look to its icon and
// outline colour.
TEST(Ladder, MarkerLooksFollowTheirState) {
  LadderScene scene;
  scene.Store(1, 0);
  scene.Build();
  // Index 1 exists only if the second league has at least two games in the game's own tables, as
  // the default ones are not used here.
  GameMarker& trophy = *scene.ladder->_activeGameMarkers[1];
  EXPECT_EQ(IconOf(trophy), "trophy");
  EXPECT_EQ(trophy._outline->color(), trophy._trophyColor);
  trophy.ShowWin();
  EXPECT_EQ(IconOf(trophy), "win");
  EXPECT_EQ(trophy._outline->color(), trophy._winColor);
  trophy.ShowLoss();
  EXPECT_EQ(IconOf(trophy), "loss");
  EXPECT_EQ(trophy._outline->color(), trophy._lossColor);
  GameMarker& first = *scene.ladder->_activeGameMarkers[0];
  first.ShowPending();
  EXPECT_EQ(IconOf(first), "pending");
  EXPECT_EQ(first._outline->color(), first._pendingColor);

  // Starts from a height other than 0, so that the reset of y by SetPosition can be seen.
  vb::RectTransform::On(first.entity()).SetAnchoredPosition({10, 44});
  first.SetPosition(120);
  EXPECT_EQ(vb::RectTransform::On(first.entity()).anchoredPosition(), vb::Vec2(120, 0)) << "y always back to 0";

  // The current game's highlight: shown by its in-transition, again when already current.
  vb::Entity& halo = *first._transitionObj;
  first.MakeCurrent();
  scene.Seconds(0.5);
  EXPECT_TRUE(halo.activeSelf());
  first.MakeNotCurrent();
  scene.Seconds(0.5);
  // The second call comes with no frame in between and must leave the highlight shown, not restart
  // it from hidden or switch it off.
  first.MakeCurrent();
  first.MakeCurrent();
  scene.Seconds(0.5);
  EXPECT_TRUE(halo.activeSelf());
  EXPECT_FALSE(halo.GetComponent<vb::TransitionAnimator>()->isHidden());
}

// One game played from a stored position: the first fields set it up, the rest are the expected
// outcome. A win adds one to the game, a loss takes one off but stops at 0. After a prize the game
// equals the number of games, one past the last marker.
struct SequenceRow {
  const char* what;
  int level, game;
  bool win, advertReady;
  int gameAfter;
  bool rematchOffered, prizeOffered;
  float barAfter;
};

// Follows a result from the call to the end of the animation, checking that the step is saved
// early and the buttons return late.
TEST(Ladder, WinAndLossSequencesMoveOneStep) {
  const SequenceRow rows[] = {
      {"win at game 0 of five", 4, 0, true, false, 1, false, false, 0.25f},
      {"win at game 2 of three: the prize", 2, 2, true, false, 3, false, true, 1},
      {"loss at game 0: stays, never a rematch", 4, 0, false, true, 0, false, false, 0},
      {"loss at game 3 without an advert", 4, 3, false, false, 2, false, false, 0.5f},
      {"loss at game 3 with an advert ready", 4, 3, false, true, 2, true, false, 0.5f},
      {"loss of the championship game", 4, 4, false, false, 3, false, false, 0.75f},
  };
  for (const SequenceRow& row : rows) {
    SCOPED_TRACE(row.what);
    LadderScene scene;
    scene.BuildAt(row.level, row.game);
    scene.SetAdvertReady(row.advertReady);
    // Makes sure the advert state is really as the row wants it, since the rematch offer depends
    // on it.
    ASSERT_EQ(Game::adManager().isRewardedAdAvailable(), row.advertReady);
    Tournament& ladder = *scene.ladder;
    if (row.win)
      ladder.OnWin();
    else
      ladder.OnLoss();
    EXPECT_TRUE(ladder.isBusy());
    EXPECT_FALSE(Shown(ladder._playButton) || Shown(ladder._rematchButton)) << "no play while the ladder moves";
    // Still inside the 0.4 s pause before the bar starts to move, so a saved step here can't be a
    // result of the animation.
    scene.Seconds(0.3);
    EXPECT_EQ(scene.SavedInt("GAME_ID"), row.gameAfter) << "the step is stored before the marker moves";
    // Long enough for the slowest case, a lost first game, which takes about 0.4 + 0.4 + 0.8 = 1.6
    // s.
    scene.Seconds(2);
    EXPECT_FALSE(ladder.isBusy());
    EXPECT_EQ(ladder.currentGame(), row.gameAfter);
    EXPECT_EQ(scene.SavedInt("GAME_ID"), row.gameAfter);
    EXPECT_EQ(scene.SavedHas("PENDING_PRIZE"), row.prizeOffered);
    EXPECT_EQ(Shown(ladder._rematchButton), row.rematchOffered);
    EXPECT_EQ(Shown(ladder._playButton), !row.prizeOffered) << "play stays, rematch or not";
    // Skipped for a prize: game 3 of a three-game league would index past the last marker.
    if (!row.prizeOffered) {
      EXPECT_FLOAT_EQ(ladder._progressBar->value(), row.barAfter);
      EXPECT_EQ(IconOf(*ladder._activeGameMarkers[static_cast<size_t>(row.gameAfter)]),
                row.gameAfter == ladder._numGames - 1 ? "trophy" : "pending");
    }
  }
}

TEST(Ladder, BarAnimatesOverFourTenthsOfASecondAndALostFirstGamePausesLonger) {
  LadderScene scene;
  Tournament& ladder = scene.BuildAt(4, 0);
  ladder.OnWin();
  // The 0.4 s pause plus half of the 0.4 s move. Going from 0 to 0.25, the bar should be near
  // 0.125; the wide bounds leave room for easing and frame steps.
  scene.Seconds(0.4 + 0.2);
  const float halfway = ladder._progressBar->value();
  EXPECT_GT(halfway, 0.05f);
  EXPECT_LT(halfway, 0.2f);
  scene.Seconds(0.3);
  EXPECT_FLOAT_EQ(ladder._progressBar->value(), 0.25f);
  EXPECT_FALSE(ladder.isBusy());

  // Puts the same ladder back at game 0; Setup redraws markers and bar from the value just set.
  ladder.SetCurrentGame(0);
  ladder.Setup();
  ladder.OnLoss();
  // At 1.4 s a normal step would have ended at 0.8 s, while this one runs to about 1.6 s. The
  // further 0.4 s takes the clock to 1.8 s, past its end.
  scene.Seconds(0.4 + 0.4 + 0.6);
  EXPECT_TRUE(ladder.isBusy()) << "a lost first game waits a further 0.8 s";
  scene.Seconds(0.4);
  EXPECT_FALSE(ladder.isBusy());
}

// Losing the trophy game moves from 4 to 3. Only a finished advert may undo that, and it leads
// back to game 4, not on to 5, which would mean the prize.
TEST(Ladder, RematchGivesBackExactlyTheLostStep) {
  LadderScene scene;
  Tournament& ladder = scene.BuildAt(4, 4);
  ladder.OnLoss();
  scene.Seconds(2);
  ASSERT_EQ(ladder.currentGame(), 3);

  // Hands the advert's outcome straight to the ladder, so no advert has to be loaded or shown.
  for (AdResult result : {AdResult::Skipped, AdResult::Failed}) {
    ladder.HandleRematchShowResult(result);
    scene.Seconds(2);
    EXPECT_EQ(ladder.currentGame(), 3) << "an advert not watched to the end changes nothing";
  }
  const int rewardsBefore = CountEvents("REWARD_FROM_AD");
  Game::adManager()._noAds = true; // no-ads: every rewarded advert counts as finished at once
  ladder.OnRematchPressed();
  EXPECT_EQ(scene.ui->_lastResultText->text(), "READY");
  scene.Seconds(2);
  EXPECT_EQ(ladder.currentGame(), 4) << "back on the trophy game";
  EXPECT_FALSE(scene.SavedHas("PENDING_PRIZE")) << "a rematch never yields the prize";
  EXPECT_EQ(IconOf(*ladder._activeGameMarkers[3]), "win");
  EXPECT_EQ(IconOf(*ladder._activeGameMarkers[4]), "trophy");
  EXPECT_EQ(CountEvents("REWARD_FROM_AD"), rewardsBefore + 1);
}

TEST(Ladder, CoinLabelsFollowEveryChangeOfTheBalance) {
  LadderScene scene;
  scene.Store(0, 0, 42);
  scene.Build();
  ASSERT_FALSE(scene.ladder->_coinsTexts.empty());
  EXPECT_EQ(scene.ladder->_coinsTexts[0]->text(), "42") << "the rewrite in Setup refreshes them";
  // No frame runs between this call and the checks, so both label and store must be updated within
  // the call.
  scene.ladder->SetNumUserCoins(7);
  EXPECT_EQ(scene.ladder->_coinsTexts[0]->text(), "7");
  EXPECT_EQ(scene.SavedInt("USR_COINS"), 7);
}

TEST(Ladder, ChampionshipIsTheLastGameOfTheLeague) {
  struct Row {
    int level, game;
    bool championship;
  } const rows[] = {{0, 0, true}, {1, 0, false}, {1, 1, true}, {4, 3, false}, {4, 4, true}};
  for (const Row& row : rows) {
    LadderScene scene;
    scene.BuildAt(row.level, row.game);
    EXPECT_EQ(scene.ladder->isChampionshipGame(), row.championship) << row.level << "/" << row.game;
  }
}

// Draws from the game's own tables, so the rows must change along with them. The pool is that of
// the next league, held at the last one: league index 3 draws from pool 4, while 8 and 12 both
// draw from pool 6.
TEST(Ladder, ChampionshipPrizeByLeague) {
  struct Row {
    const char* what;
    int league, carLevel;
    int minCards, maxCards, minCoins, maxCoins; // inclusive bounds over many draws
    size_t pool;                                // the prize pool drawn from
  };
  const Row rows[] = {
      {"first league, locked car: exactly 2 cards and 5 coins", 0, -1, 2, 2, 5, 5, 1},
      {"first league, car at level 1: that step's figures", 0, 1, 4, 4, 20, 20, 1},
      {"league 4, locked car", 3, -1, 1, 2, 10, 39, 4},
      {"league 9: the last coin range", 8, 0, 1, 2, 10, 999, 6},
      {"league 13: the last coin range and pool", 12, 4, 5, 18, 10, 999, 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    LadderScene scene;
    scene.Store(row.league, 0);
    scene.Build();
    // All cars get the same level, so the bounds hold whichever car is drawn.
    for (const vb::Ref<Car>& car : scene.cars) car->SetUserLevel(row.carLevel);
    const CarRefs& pool = scene.ladder->_rewardCarsByLevel[row.pool]._cars;
    for (int draw = 0; draw < 200; ++draw) {
      const Prize prize = scene.ladder->MakeChampionshipPrize();
      ASSERT_TRUE(prize.rewardCar);
      EXPECT_NE(std::find(pool.begin(), pool.end(), prize.rewardCar), pool.end()) << "the next league's pool";
      EXPECT_GE(prize.numCars, row.minCards);
      EXPECT_LE(prize.numCars, row.maxCards);
      EXPECT_GE(prize.numCoins, row.minCoins);
      EXPECT_LE(prize.numCoins, row.maxCoins);
      EXPECT_EQ(prize.nextLevel, row.league + 1);
      EXPECT_FALSE(prize.isGift);
    }
  }
}

// Follows one prize through win, restart, opening and a further restart. The league moves on only
// when the prize is applied; until then the record in the store carries it.
TEST(Ladder, PrizeLeftUnopenedIsShownAgainAtTheNextStartUntilApplied) {
  LadderScene scene;
  scene.Store(1, 1, 10);
  scene.Build();
  scene.UseDefaultTables();
  const int shownBefore = CountEvents("Tournament_Win");
  scene.ladder->OnWin();
  scene.Seconds(1);
  ASSERT_EQ(CountEvents("Tournament_Win"), shownBefore + 1) << "the reward screen opened";
  EXPECT_EQ(scene.SavedInt("GAME_ID"), 2);
  ASSERT_TRUE(scene.SavedHas("PENDING_PRIZE"));

  // Restart builds a new ladder and new cars and repoints the scene's members, so the ladder is
  // reached through the scene and the car is looked up afterwards.
  scene.Restart(); // the game closed before the prize was opened
  EXPECT_EQ(CountEvents("Tournament_Win"), shownBefore + 1) << "the same prize shown again, counted once";
  Prize prize;
  ASSERT_TRUE(scene.ladder->GetPendingPrize(prize));
  EXPECT_EQ(prize.nextLevel, 2);
  Car& car = *prize.rewardCar;
  const int cardsBefore = car.numOwned();

  // The factor applies to cards and coins alike: with a prize of 20 coins, the balance goes from
  // 10 to 70, and the extra grant below brings it to 90.
  scene.ladder->ApplyPrize(prize, 3); // opened with the triple-it advert
  EXPECT_EQ(scene.SavedInt("USR_LVL"), 2);
  EXPECT_EQ(scene.SavedInt("GAME_ID"), 0);
  EXPECT_EQ(scene.SavedInt("USR_COINS"), 10 + 3 * prize.numCoins);
  EXPECT_EQ(scene.SavedInt(car._settings.name + "_NUM"), cardsBefore + 3 * prize.numCars);
  EXPECT_EQ(scene.SavedInt(car._settings.name + "_LVL"), 0) << "a first card unlocks the car";
  EXPECT_FALSE(scene.SavedHas("PENDING_PRIZE"));

  scene.ladder->GrantExtra(&car, prize.numCars, prize.numCoins); // the double-it advert after a plain open
  EXPECT_EQ(scene.SavedInt("USR_COINS"), 10 + 4 * prize.numCoins);
  scene.Restart();
  EXPECT_EQ(CountEvents("Tournament_Win"), shownBefore + 1) << "nothing left to show";
  EXPECT_EQ(scene.ladder->currentLevel(), 2);
}

// The next league is held at the highest index, so winning there leads back to its first game.
// That league lies past the table and uses its last entry of five games, which makes game 4 the
// trophy game.
TEST(Ladder, ChampionshipOfTheLastLeagueAStoreMayHoldPlaysItAgain) {
  LadderScene scene;
  Tournament& ladder = scene.BuildAt(Tournament::MAX_LEVEL, 4);
  ladder.OnWin();
  scene.Seconds(1);
  Prize prize;
  ASSERT_TRUE(ladder.GetPendingPrize(prize));
  EXPECT_EQ(prize.nextLevel, Tournament::MAX_LEVEL);
  ladder.ApplyPrize(prize, 1);
  EXPECT_EQ(scene.SavedInt("USR_LVL"), Tournament::MAX_LEVEL);
  EXPECT_EQ(scene.SavedInt("GAME_ID"), 0);
  EXPECT_EQ(ladder._levelText->text(), "LEAGUE 10000");
}

TEST(Ladder, PendingPrizeIsGivenOnlyWhenTheLadderCouldHaveGivenItAndIsClearedOtherwise) {
  // League index 2 is next above the stored 1. CAR_SCOUT, a prize car, has the default price list: at most
  // 1000 cards in one prize, and no prize holds more coins than its largest price, 10000.
  struct Row {
    const char* stored;
    const char* logged; ///< part of the warning; null: the prize is given
    int cards = 0;      ///< as given
  };
  // Well-formed JSON that is refused for its depth alone, unlike the row before it, which can't be
  // parsed.
  const std::string deep = std::string(100, '[') + std::string(100, ']');
  // Limits are tried from both sides: 1000 cards pass and 1001 don't, 10000 coins pass and 10001
  // don't. A missing gift mark counts as a championship prize, which must open league index 2,
  // while a gift must name the current index 1.
  const Row rows[] = {
      {R"({"car":"CAR_SCOUT","cards":2,"coins":5,"nextLevel":2,"gift":false})", nullptr, 2},
      {R"({"car":"CAR_SCOUT","cards":1000,"coins":10000,"nextLevel":2,"gift":false})", nullptr, 1000},
      {R"({"car":"CAR_SCOUT","cards":0,"coins":0,"nextLevel":2})", nullptr, 0},
      {R"({"car":"CAR_SCOUT","cards":3,"coins":4,"nextLevel":1,"gift":true})", nullptr, 3},
      {"{not json", "parse error"},
      {deep.c_str(), "nests deeper"},
      {"[1, 2]", "is not a record"},
      {R"({"car":"CAR_NONE","cards":2,"coins":5,"nextLevel":2})", "names a car that is no prize"},
      {R"({"car":7,"cards":2,"coins":5,"nextLevel":2})", "names no car"},
      {R"({"car":"CAR_SCOUT","cards":"2"})", "not whole numbers"},
      {R"({"car":"CAR_SCOUT","cards":2.5,"coins":5,"nextLevel":2})", "not whole numbers"},
      {R"({"car":"CAR_SCOUT","cards":2,"coins":5,"nextLevel":"2"})", "not whole numbers"},
      {R"({"car":"CAR_SCOUT","cards":2,"coins":5,"nextLevel":2,"gift":"yes"})", "gift mark"},
      {R"({"car":"CAR_SCOUT","cards":-1,"coins":5,"nextLevel":2})", "has -1 cards"},
      {R"({"car":"CAR_SCOUT","cards":1001,"coins":5,"nextLevel":2})", "has 1001 cards"},
      {R"({"car":"CAR_SCOUT","cards":2,"coins":-5,"nextLevel":2})", "has -5 coins"},
      {R"({"car":"CAR_SCOUT","cards":2,"coins":10001,"nextLevel":2})", "has 10001 coins"},
      {R"({"car":"CAR_SCOUT","cards":2147483647,"coins":2147483647,"nextLevel":2})", "has 2147483647 cards"},
      {R"({"car":"CAR_SCOUT","cards":2,"coins":18446744073709551615,"nextLevel":2})", "coins"},
      {R"({"car":"CAR_SCOUT","cards":2,"coins":5,"nextLevel":77})", "opens league index 77 where 2 is next"},
      {R"({"car":"CAR_SCOUT","cards":2,"coins":5,"nextLevel":1,"gift":false})", "opens league index 1 where 2 is next"},
      {R"({"car":"CAR_SCOUT","cards":2,"coins":5,"nextLevel":2,"gift":true})", "opens league index 2 where 1 is next"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stored);
    LadderScene scene;
    scene.Store(1, 2, 10);
    scene.env.store().SetString("PENDING_PRIZE", row.stored);
    vb::LogCapture log;
    scene.Build(); // the start shows a pending prize again: a bad one is met there
    EXPECT_EQ(scene.SavedHas("PENDING_PRIZE"), row.logged == nullptr);
    if (row.logged) EXPECT_TRUE(log.Contains(std::string("; it is cleared, not given"))) << "one line says so";
    if (row.logged) EXPECT_TRUE(log.Contains(row.logged));
    EXPECT_EQ(scene.SavedInt("USR_COINS"), 10) << "nothing is applied at a start";
    EXPECT_EQ(scene.ladder->currentLevel(), 1);
    Prize prize;
    // Asserted before the cards are read, because a refused record leaves nothing to compare.
    ASSERT_EQ(scene.ladder->GetPendingPrize(prize), row.logged == nullptr);
    if (!row.logged) EXPECT_EQ(prize.numCars, row.cards);
  }
}

// Checks the tables the game ships with, so the default ones are left out on purpose.
TEST(LeagueTables, SixLeaguesOrMoreWithFullPoolsAndTheFirstPrizePoolAmongTheCars) {
  LadderScene scene;
  scene.Build();
  const Tournament& ladder = *scene.ladder;
  EXPECT_GE(ladder._gamesPerLevel.size(), 6u);
  EXPECT_GE(ladder._carsByLevel.size(), 6u);
  EXPECT_GE(ladder._rewardCarsByLevel.size(), 6u);
  EXPECT_GE(ladder._coinRangesByLevel.size(), 5u) << "the gift reads the range of league index 4";
  // Each game of a league takes a marker from this pool, so it must cover the longest league.
  EXPECT_GE(static_cast<int>(ladder._gameMarkers.size()),
            *std::max_element(ladder._gamesPerLevel.begin(), ladder._gamesPerLevel.end()));
  for (const std::vector<CarList>* table : {&ladder._carsByLevel, &ladder._rewardCarsByLevel})
    for (const CarList& pool : *table) {
      EXPECT_GE(pool._cars.size(), 4u);
      for (const vb::Ref<Car>& car : pool._cars) {
        EXPECT_TRUE(car);
        EXPECT_EQ(std::count(pool._cars.begin(), pool._cars.end(), car), 1) << "a car twice in one pool";
      }
    }
  for (const vb::Ref<Car>& car : ladder.GetRewardCars(0))
    EXPECT_NE(std::find(scene.cars.begin(), scene.cars.end(), car), scene.cars.end());
}

TEST(LeagueTables, AMissingCarIsLoggedAndThePoolFilledFromTheOthers) {
  LadderScene scene;
  scene.Build();
  // The scene's cars follow the order of CAR_NAMES, so skipping two drops exactly those named. Six
  // remain, enough to fill a pool of four without repeats.
  std::vector<vb::Ref<Car>> fewer(scene.cars.begin() + 2, scene.cars.end()); // no Scout, no Bolt
  // Starts after Build, so the message found can only come from applying the tables to the shorter
  // list.
  vb::LogCapture log;
  LeagueTables::Apply(*scene.ladder, fewer);
  EXPECT_TRUE(log.Contains("no car named CAR_SCOUT"));
  for (const CarList& pool : scene.ladder->_rewardCarsByLevel) EXPECT_GE(pool._cars.size(), 4u);
}

} // namespace
} // namespace Tovi
