/*
 * Plays quick matches through the real menu, screen and director, and checks what they change and
 * what they leave alone. Choices are stepped on the quick-match screen, read back as a setup,
 * played by the director, and the outcome returns to the same screen for a rematch. The tests with
 * a second player also drive the shared PlayerDevices, which the screen follows on later frames,
 * so frames are run between a device event and the checks on the screen. The last test needs no
 * world, just a temporary preference store.
 */
#include "tests/app/MatchWorld.h"

#include "engine/core/Entity.h"
#include "engine/input/PlayerDevices.h"
#include "engine/services/Prefs.h"
#include "game/cars/Car.h"
#include "game/frontend/QuickMatchScreen.h"
#include "game/match/MatchPause.h"
#include "game/match/QuickMatchSetup.h"
#include "game/text/LocalText.h"
#include "game/text/LocalizationUtil.h"
#include "game/tournament/Tournament.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Choice = Tovi::QuickMatchScreen::eChoice;
using vb::test::MatchWorld;

/// What a quick match must leave as it found it.
struct Progress {
  // ProgressOf fills the fields by position, so their order here must match its initialiser.
  int level, game, coins, wins, losses;
  std::string pendingPrize;
  std::vector<int> cards;
  bool operator==(const Progress&) const = default;
};

// Takes the level, game and coins from the live tournament but the win and loss counts and the
// pending prize from the preferences, so a change in either place shows up in the comparison. The
// cards are counted car by car.
Progress ProgressOf(MatchWorld& run) {
  Tovi::UI& ui = *run.ui();
  Progress p{ui._tournament->currentLevel(),
             ui._tournament->currentGame(),
             ui._tournament->numUserCoins(),
             vb::Prefs::GetInt(Tovi::UI::NUM_WINS, 0),
             vb::Prefs::GetInt(Tovi::UI::NUM_LOSSES, 0),
             vb::Prefs::GetString(Tovi::Tournament::PENDING_PRIZE),
             {}};
  for (int i = 0; i < ui.carCount(); ++i) p.cards.push_back(ui.CarAt(i)->numOwned());
  return p;
}

enum class Ending { Won, Lost, Left };

// Ends a match that is already playing. Won and Lost report three goals for one side straight to
// the director, without moving the ball, which gives 3 - 0 or 0 - 3; Left walks out with the score
// untouched.
void Finish(MatchWorld& run, Ending ending) {
  Tovi::Gameplay_Driving& d = *run.director();
  if (ending == Ending::Left) {
    d.LeaveMatch();
    return;
  }
  for (int goal = 0; goal < 3; ++goal) {
    d.OnGoalScored(ending == Ending::Won);
    // Lets the director run about 42 frames on each goal before the next one is reported.
    run.RunFor(0.7);
  }
}

TEST(QuickMatch, PlaysWithItsChoicesAndLeavesTheLadderCoinsCardsAndCountsAlone) {
  for (Ending ending : {Ending::Won, Ending::Lost, Ending::Left}) {
    SCOPED_TRACE(static_cast<int>(ending));
    // A fresh world for each ending, so one run's stored choices and progress can't reach the
    // next.
    MatchWorld run(5);
    ASSERT_TRUE(run.RunUntilMenu());
    Tovi::UI& ui = *run.ui();
    // Puts the ladder in a known place before the snapshot. Its league, 1, differs from the 4
    // chosen below, so the checks can tell which of the two the director is using.
    ui._tournament->PlaceAt(1, 1);
    ui._tournament->SetNumUserCoins(40);
    const Progress before = ProgressOf(run);

    ui.OpenQuickMatch();
    Tovi::QuickMatchScreen& screen = *ui._quickMatchScreen;
    ASSERT_TRUE(screen.isShown());
    EXPECT_FALSE(ui._mainMenu->activeInHierarchy());
    screen.Step(Choice::Length, -1);  // 3 -> 2 minutes
    screen.Step(Choice::Strength, 4); // league 5
    screen.Step(Choice::Look, 2);
    screen.Step(Choice::Opponents, 1); // Smart
    const Tovi::QuickMatchSetup chosen = screen.setup();
    EXPECT_EQ(chosen.minutes, 2);
    // Leagues count from zero, so the fifth league is 4.
    EXPECT_EQ(chosen.league, 4);
    EXPECT_EQ(chosen.opponents, Tovi::eDriverKind::Smart);

    screen.StartMatch();
    ASSERT_TRUE(run.RunUntil([&run] { return run.director()->isPlaying(); }, 20));
    Tovi::Gameplay_Driving& d = *run.director();
    EXPECT_EQ(d.league(), 4) << "the opponents play at the chosen strength";
    // Two minutes are 120 s. The upper bound rules out the 180 s of a three-minute match; the
    // lower one leaves room for time that has run off the clock since the start.
    EXPECT_LE(d._remainingTime, 120.0f);
    EXPECT_GT(d._remainingTime, 110.0f);
    // Cars with a negative attack direction play against the user's team; the user's own team is
    // not checked.
    for (const vb::Ref<Tovi::Car>& car : d._cars)
      if (car->attackDir() < 0) EXPECT_EQ(car->_driverKind, Tovi::eDriverKind::Smart) << "the chosen opponents";
    Finish(run, ending);
    // A match that was left is not expected to show its figures, so it goes straight to the
    // hand-over.
    if (ending != Ending::Left) {
      const Tovi::ResultScreen* figures = run.world().FindFirst<Tovi::ResultScreen>();
      // Read the figures before RunUntilHandOver, which presses Continue as soon as the result
      // screen shows. The wait is 10 s while well over a minute is left to play, so the three
      // goals must end the match, not the clock. If no result screen was found, the condition
      // stays false and the wait times out.
      ASSERT_TRUE(run.RunUntil([&] { return figures && figures->isShowing(); }, 10));
      EXPECT_EQ(MatchWorld::Text(figures->_ladder), "") << "the match's figures tell of no ladder step";
    }
    ASSERT_TRUE(run.RunUntilHandOver(20));

    EXPECT_EQ(ProgressOf(run), before) << "no ladder step, prize, count, coins or cards";
    EXPECT_EQ(d.league(), 1) << "the director is back on the ladder's league";
    ASSERT_TRUE(screen.isShown()) << "the result shows on the quick-match screen";
    EXPECT_FALSE(ui._mainMenu->activeInHierarchy());
    const std::string result = MatchWorld::Text(screen._resultText);
    // Leaving counts as a defeat, even at 0 - 0.
    const std::string expected = Tovi::LocalizationUtil::GetString(ending == Ending::Won ? "VICTORY" : "DEFEAT");
    // rfind from position 0 tests that the text starts with the expected word; the score may
    // follow it.
    EXPECT_EQ(result.rfind(expected, 0), 0u) << result;
    // The user's goals come first in the score.
    EXPECT_NE(result.find(ending == Ending::Won    ? "3 - 0"
                          : ending == Ending::Lost ? "0 - 3"
                                                   : "0 - 0"),
              std::string::npos)
        << result;
    EXPECT_EQ(screen._startCaption->key(), "REMATCH");

    // No choice is stepped again, so league 4 and two minutes must have outlived both the match
    // and the director's return to the ladder's league.
    screen.StartMatch();
    ASSERT_TRUE(run.RunUntil([&run] { return run.director()->isPlaying(); }, 20)) << "the rematch starts";
    EXPECT_EQ(d.league(), 4);
    EXPECT_EQ(screen.setup().minutes, 2);
    EXPECT_LE(d._remainingTime, 120.0f) << "with the same length";
  }
}

TEST(QuickMatch, ASecondPlayerJoinsAtTheScreenChoosesModeAndCarAndCanDropOut) {
  MatchWorld run(6);
  ASSERT_TRUE(run.RunUntilMenu());
  Tovi::UI& ui = *run.ui();
  // Three owned cars let the two players take different ones and still leave a spare for the
  // SecondCar step below.
  for (int i = 0; i < 3; ++i) ui.CarAt(i)->SetNumOwned(1);
  vb::PlayerDevices& players = vb::PlayerDevices::current();
  EXPECT_FALSE(players.isJoining()) << "nobody joins from the main menu";
  ui.OpenQuickMatch();
  Tovi::QuickMatchScreen& screen = *ui._quickMatchScreen;
  ASSERT_TRUE(players.isJoining());
  EXPECT_TRUE(screen._joinPrompt->activeSelf()) << "the screen says how to join";
  EXPECT_FALSE(screen._secondPlayerText->entity().activeSelf());
  EXPECT_FALSE(screen._secondPlayerRows->activeSelf());
  EXPECT_FALSE(screen._dropButton->activeSelf());

  // The key goes straight to the device registry, and the result tells whether it was taken as a
  // join. The screen catches up during the frames run next.
  ASSERT_TRUE(players.KeyPressed(vb::PlayerDevices::JoinKey()));
  run.RunFor(0.1);
  EXPECT_EQ(MatchWorld::Text(screen._secondPlayerText), Tovi::LocalizationUtil::GetString("QM_JOINED_KEYS"))
      << "the screen names the device player two joined with";
  EXPECT_TRUE(screen._secondPlayerText->entity().activeSelf());
  EXPECT_FALSE(screen._joinPrompt->activeSelf());
  EXPECT_TRUE(screen._secondPlayerRows->activeSelf());
  EXPECT_TRUE(screen._dropButton->activeSelf());
  EXPECT_NE(screen.setup().secondCarIdx, screen.setup().carIdx) << "each player in a car of their own";
  screen.Step(Choice::Mode, 1);
  screen.Step(Choice::SecondCar, 1);
  const Tovi::QuickMatchSetup chosen = screen.setup();
  EXPECT_EQ(chosen.mode, Tovi::ePlayMode::Versus);
  // The index is passed to CarAt further down, so a negative one must stop the test here.
  ASSERT_GE(chosen.secondCarIdx, 0);
  EXPECT_NE(chosen.secondCarIdx, chosen.carIdx);
  // Read back before the match starts, so stepping through the choices must already have stored
  // them.
  const Tovi::QuickMatchSetup stored = Tovi::QuickMatchSetup::Stored(3, ui.carCount());
  EXPECT_EQ(stored.mode, Tovi::ePlayMode::Versus) << "the choices are kept for next time";
  EXPECT_EQ(stored.secondCarIdx, chosen.secondCarIdx);

  screen.StartMatch();
  ASSERT_TRUE(run.RunUntil([&run] { return run.director()->isPlaying(); }, 20));
  Tovi::Gameplay_Driving& d = *run.director();
  EXPECT_FALSE(players.isJoining()) << "joining closes with the screen";
  EXPECT_EQ(d.playMode(), Tovi::ePlayMode::Versus);
  ASSERT_TRUE(d._secondPlayerCar);
  Tovi::Car& second = *d._secondPlayerCar;
  // Compares addresses: the match must use the very car object the front end lists, not another of
  // the same kind.
  EXPECT_EQ(&second, ui.CarAt(chosen.secondCarIdx)) << "player two drives the car they chose";
  EXPECT_EQ(second.currentLevel(), second.userLevel());
  EXPECT_LT(second.attackDir(), 0) << "versus: on the other team";
  EXPECT_TRUE(second._isHuman);
  // Player numbers count from zero, so player two is 1 here and in the pad calls of the next test.
  EXPECT_EQ(second._playerNumber, 1) << "driven by player two's device";
  EXPECT_EQ(d._userCar->_playerNumber, 0);
  d.LeaveMatch();
  // LeaveMatch alone is not enough: the screen is checked after the director has handed the match
  // over.
  ASSERT_TRUE(run.RunUntilHandOver(20));

  ASSERT_TRUE(screen.isShown());
  EXPECT_TRUE(players.hasSecondPlayer()) << "player two stays for the rematch";
  EXPECT_TRUE(screen._secondPlayerRows->activeSelf());
  screen.DropSecondPlayer();
  EXPECT_FALSE(players.hasSecondPlayer());
  EXPECT_FALSE(screen._secondPlayerRows->activeSelf());
  EXPECT_TRUE(screen._joinPrompt->activeSelf());
  // The mode was last stepped to Versus and is not stepped back, so a match without a second
  // player must come out as Single whatever mode was chosen.
  screen.StartMatch();
  ASSERT_TRUE(run.RunUntil([&run] { return run.director()->isPlaying(); }, 20));
  EXPECT_EQ(d.playMode(), Tovi::ePlayMode::Single) << "dropped out: one player";
  EXPECT_FALSE(d._secondPlayerCar);
  d.LeaveMatch();
  ASSERT_TRUE(run.RunUntilHandOver(20));

  // Brings a second player in again, this time with a pad, so that closing the screen has someone
  // to remove.
  ASSERT_TRUE(players.JoinWithPad(4));
  ui.CloseQuickMatch();
  EXPECT_FALSE(players.hasSecondPlayer()) << "back in the menus, every device drives the one player";
  EXPECT_FALSE(players.isJoining());
}

// Each row joins player two with a pad, unplugs it, checks that the screen asks for it, and then
// answers in a different way. The checks after the branches are shared, so each branch must end
// back on the quick-match screen.
TEST(QuickMatch, ThePadOfASecondPlayerUnpluggedAtTheScreenIsAskedForBack) {
  enum class Answer { Replug, DropOut, Start };
  struct Row {
    const char* what;
    Answer answer;
    bool stillSecond; ///< player two is still in afterwards
  };
  const Row rows[] = {
      {"a pad plugged in is player two's", Answer::Replug, true},
      {"player two drops out while asked", Answer::DropOut, false},
      {"the match started: it pauses at once and asks", Answer::Start, true},
  };
  // Two different ids, so padOf(1) below shows that the new pad took the old one's place.
  constexpr int PAD = 4, NEW_PAD = 9;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    MatchWorld run(6);
    ASSERT_TRUE(run.RunUntilMenu());
    Tovi::UI& ui = *run.ui();
    for (int i = 0; i < 3; ++i) ui.CarAt(i)->SetNumOwned(1);
    ui.OpenQuickMatch();
    Tovi::QuickMatchScreen& screen = *ui._quickMatchScreen;
    vb::PlayerDevices& players = vb::PlayerDevices::current();
    ASSERT_TRUE(players.PadPressed(PAD));
    run.RunFor(0.1);
    EXPECT_FALSE(screen._padAsk->entity().activeSelf()) << "nothing asked while the pad is in";

    // The returned number is the player who lost the pad: 1, player two.
    ASSERT_EQ(players.PadRemoved(PAD), 1);
    run.RunFor(0.1);
    EXPECT_TRUE(screen._padAsk->entity().activeSelf()) << "the screen asks for the pad back";
    EXPECT_EQ(MatchWorld::Text(screen._padAsk), Tovi::MatchPause::PadAskText(1)) << "as the pause screen words it";
    EXPECT_NE(MatchWorld::Text(screen._padAsk).find(Tovi::LocalizationUtil::GetString("PLAYER_TWO")), std::string::npos);
    EXPECT_FALSE(screen._secondPlayerText->entity().activeSelf()) << "in the device's place";
    EXPECT_TRUE(screen._dropButton->activeSelf()) << "player two may still drop out";

    if (row.answer == Answer::Start) {
      screen.StartMatch();
      Tovi::MatchPause& pause = *run.world().FindFirst<Tovi::MatchPause>();
      // Waits for the pause rather than for play, since the match is expected to stop for the
      // missing pad.
      ASSERT_TRUE(run.RunUntil([&] { return pause.isPaused(); }, 20)) << "player two's car has no pad to drive it";
      EXPECT_EQ(MatchWorld::Text(pause._padAsk), Tovi::MatchPause::PadAskText(1));
      EXPECT_TRUE(pause._padAsk->entity().activeSelf());
      // Resumes with the pad still missing; half a second of frames then shows that the same loss
      // doesn't pause the match again.
      pause.Resume();
      run.RunFor(0.5);
      EXPECT_FALSE(pause.isPaused()) << "asked once: the players may play on";
      // The pad is plugged in during the match, so the screen must show it as player two's once
      // the match is handed over.
      ASSERT_EQ(players.PadAdded(NEW_PAD), 1);
      run.director()->LeaveMatch();
      ASSERT_TRUE(run.RunUntilHandOver(20));
    } else if (row.answer == Answer::Replug) {
      ASSERT_EQ(players.PadAdded(NEW_PAD), 1);
    } else {
      screen.DropSecondPlayer();
    }
    run.RunFor(0.1);
    EXPECT_FALSE(screen._padAsk->entity().activeSelf()) << "nothing asked once answered";
    EXPECT_EQ(players.hasSecondPlayer(), row.stillSecond);
    EXPECT_EQ(screen._secondPlayerRows->activeSelf(), row.stillSecond);
    // The join prompt and player two's rows take turns: one shows exactly when the other is
    // hidden.
    EXPECT_EQ(screen._joinPrompt->activeSelf(), !row.stillSecond);
    if (row.stillSecond) {
      EXPECT_EQ(players.padOf(1), NEW_PAD);
      EXPECT_EQ(MatchWorld::Text(screen._secondPlayerText), Tovi::LocalizationUtil::GetString("QM_JOINED_PAD"));
      EXPECT_TRUE(screen._secondPlayerText->entity().activeSelf());
    }
    ui.CloseQuickMatch();
  }
}

TEST(QuickMatch, ChoicesAreKeptForNextTimeAndDamagedOnesReadAsDefaults) {
  // Must outlive the reads and writes below: its destructor puts the previous preference store
  // back and deletes the folder.
  vb::test::MatchFolders folders;
  const Tovi::QuickMatchSetup kept{.look = 2,
                                   .minutes = 5,
                                   .opponents = Tovi::eDriverKind::Smart,
                                   .league = 7,
                                   .carIdx = 3,
                                   .mode = Tovi::ePlayMode::Versus,
                                   .secondCarIdx = 5};
  kept.Store();
  // The arguments bound the stored look and car indices: with 3 looks and 8 cars, look 2 and cars
  // 3 and 5 are accepted, while look 3 and car 8 are refused below.
  const Tovi::QuickMatchSetup read = Tovi::QuickMatchSetup::Stored(3, 8);
  EXPECT_EQ(read.look, 2);
  EXPECT_EQ(read.minutes, 5);
  EXPECT_EQ(read.league, 7);
  EXPECT_EQ(read.opponents, Tovi::eDriverKind::Smart);
  EXPECT_EQ(read.carIdx, 3);
  EXPECT_EQ(read.mode, Tovi::ePlayMode::Versus);
  EXPECT_EQ(read.secondCarIdx, 5);

  struct Row {
    const char* key;
    int stored;
  };
  // One bad value per row, most of them just outside a range. Minutes are a set of lengths rather
  // than a range: 5 is kept above, yet 4 is refused.
  const Row damaged[] = {{Tovi::QuickMatchSetup::LOOK_KEY, 3},    {Tovi::QuickMatchSetup::MINUTES_KEY, 4},
                         {Tovi::QuickMatchSetup::MINUTES_KEY, 0}, {Tovi::QuickMatchSetup::LEAGUE_KEY, -1},
                         {Tovi::QuickMatchSetup::LEAGUE_KEY, 10}, {Tovi::QuickMatchSetup::CAR_KEY, 8},
                         {Tovi::QuickMatchSetup::DRIVER_KEY, 2},  {Tovi::QuickMatchSetup::MODE_KEY, 0},
                         {Tovi::QuickMatchSetup::MODE_KEY, 3},    {Tovi::QuickMatchSetup::SECOND_CAR_KEY, 8}};
  const Tovi::QuickMatchSetup defaults;
  for (const Row& row : damaged) {
    SCOPED_TRACE(std::string(row.key) + "=" + std::to_string(row.stored));
    // Stores the good setup again first, which undoes the damage of the row before.
    kept.Store();
    vb::Prefs::SetInt(row.key, row.stored);
    const Tovi::QuickMatchSetup got = Tovi::QuickMatchSetup::Stored(3, 8);
    const std::string key = row.key;
    // A damaged value must fall back alone. With minutes stored as 4, minutes reads as the default
    // while look stays 2 and league stays 7.
    EXPECT_EQ(got.look, key == Tovi::QuickMatchSetup::LOOK_KEY ? defaults.look : kept.look);
    EXPECT_EQ(got.minutes, key == Tovi::QuickMatchSetup::MINUTES_KEY ? defaults.minutes : kept.minutes);
    EXPECT_EQ(got.league, key == Tovi::QuickMatchSetup::LEAGUE_KEY ? defaults.league : kept.league);
    EXPECT_EQ(got.opponents, key == Tovi::QuickMatchSetup::DRIVER_KEY ? defaults.opponents : kept.opponents);
    EXPECT_EQ(got.carIdx, key == Tovi::QuickMatchSetup::CAR_KEY ? defaults.carIdx : kept.carIdx);
    EXPECT_EQ(got.mode, key == Tovi::QuickMatchSetup::MODE_KEY ? defaults.mode : kept.mode);
    EXPECT_EQ(got.secondCarIdx, key == Tovi::QuickMatchSetup::SECOND_CAR_KEY ? defaults.secondCarIdx : kept.secondCarIdx);
  }
}

} // namespace
