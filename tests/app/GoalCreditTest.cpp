/*
 * Plays matches in the real game scene and checks who is credited for goals, touches and
 * possession, and how the result is shown and stored. Tests raise touch events directly and then
 * shoot the ball in, so the order of touches is known exactly. The statistics, the goal banner and
 * the result screen are then read back against that script. Each match must reach the menu and
 * then the kick-off before the director's cars and ball are used.
 */
#include "tests/app/MatchWorld.h"

#include "engine/physics/RigidBody.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/cars/Car.h"
#include "game/frontend/RewardScreen.h"
#include "game/match/Ball.h"
#include "game/match/MatchEvents.h"
#include "game/match/MatchStats.h"
#include "game/match/Message.h"
#include "game/match/Pitch.h"
#include "game/match/ResultScreen.h"
#include "game/text/LocalizationUtil.h"
#include "game/tournament/Tournament.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Tovi::MatchStats;
using vb::test::MatchWorld;

/// Raises a touch of car `index` of the match, as the ball does when a car begins touching it.
void Touch(Tovi::Gameplay_Driving& d, int index) {
  // Goes straight to the match events without moving the ball or the car, so listeners see a touch
  // with no physical contact. The index must be that of an existing car.
  d.events()->Raise({.type = Tovi::eMatchEvent::Touch, .car = d._cars[static_cast<size_t>(index)]});
}

// One goal with the touches that lead up to it; -1 as scorer or assist means that nobody is
// credited.
struct CreditCase {
  const char* name;
  std::vector<int> touches; ///< the cars touching, in order (0 the player, 1 the teammate, 2 and 3 the opponents)
  bool userGoal;
  int scorer, assist;
};

TEST(GoalCredit, TheScoringTeamsLastToucherScoresAndTheTeammateBeforeAssists) {
  // Only the scoring team's touches can earn credit. With touches 2, 0, 3 the last opponent touch
  // is passed over and car 0 scores, but opponent 2 came before it, so there is no assist. A
  // player's second touch in a row gives no assist either, and a ball put into the own goal
  // credits nobody.
  const CreditCase cases[] = {
      {"teammate then player", {1, 0}, true, 0, 1},
      {"the player alone, twice", {0, 0}, true, 0, -1},
      {"deflected in by an opponent", {2, 0, 3}, true, 0, -1},
      {"an opponent between the teammates", {1, 2, 0}, true, 0, -1},
      {"the opponents' pair", {3, 2}, false, 2, 3},
      {"put in off the player", {0}, false, -1, -1},
      {"nobody touched", {}, true, -1, -1},
  };
  MatchWorld run(5, MatchWorld::Presented{});
  ASSERT_TRUE(run.RunUntilMenu());
  ASSERT_TRUE(run.PlayUntilKickOff());
  Tovi::Gameplay_Driving& d = *run.director();
  d._winScore = 100; // every case's goal, none deciding
  for (const CreditCase& c : cases) {
    SCOPED_TRACE(c.name);
    run.RunFor(0.1);
    for (int car : c.touches) Touch(d, car);
    ASSERT_TRUE(run.ShootIn(c.userGoal, 24));
    const MatchStats::GoalRecord goal = d.stats()->goals().back();
    EXPECT_EQ(goal.userTeam, c.userGoal);
    EXPECT_EQ(goal.scorer, c.scorer);
    EXPECT_EQ(goal.assist, c.assist);
    const std::string banner = MatchWorld::Text(d._msg);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // banner begins with the goal word.
    EXPECT_EQ(banner.rfind(Tovi::LocalizationUtil::GetString("GOAL"), 0), 0u) << banner;
    if (c.scorer >= 0) EXPECT_NE(banner.find(d.carName(c.scorer)), std::string::npos) << banner;
    const bool assisted = banner.find(Tovi::LocalizationUtil::GetStringWithParams("GOAL_ASSIST", {""})) != std::string::npos;
    EXPECT_EQ(assisted, c.assist >= 0) << banner;
    if (c.assist >= 0) EXPECT_NE(banner.find(d.carName(c.assist)), std::string::npos) << banner;
    // The factor 3.6 turns metres per second into kilometres per hour, rounded to a whole number:
    // a speed of 24 is shown as 86.
    const std::string kmh =
        Tovi::LocalizationUtil::GetStringWithParams("GOAL_SPEED", {std::to_string(std::lround(goal.speed * 3.6f))});
    EXPECT_NE(banner.find(kmh), std::string::npos) << banner;
    EXPECT_GT(goal.speed, 15) << "the ball's speed as it went in";
    run.RunFor(0.7); // the goal pause and the faceoff
  }
  // Totals over all the cases: the first four goals are car 0's and the fifth is car 2's, while
  // the last two count for no car. Car 1 touched once in the first case and once in the fourth.
  EXPECT_EQ(d.stats()->car(0).goals, 4);
  EXPECT_EQ(d.stats()->car(2).goals, 1);
  EXPECT_EQ(d.stats()->car(1).touches, 2);
}

TEST(GoalCredit, TheBannersDarkBandComesInOnlyAfterTheBlastsFirstMoments) {
  MatchWorld run(5, MatchWorld::Presented{});
  ASSERT_TRUE(run.RunUntilMenu());
  ASSERT_TRUE(run.PlayUntilKickOff());
  Tovi::Gameplay_Driving& d = *run.director();
  ASSERT_FALSE(d._msg->_imagesToTint.empty());
  const vb::Entity& band = d._msg->_imagesToTint[0]->entity();
  ASSERT_TRUE(run.ShootIn(true, 24));
  run.RunFor(0.2);
  const vb::CanvasGroup* fade = band.GetComponent<vb::CanvasGroup>();
  ASSERT_TRUE(fade);
  // Still fully clear 0.2 s after the goal, yet nearly opaque half a second later, so both the
  // delay and the fade have to fit into 0.7 s.
  EXPECT_EQ(fade->alpha(), 0) << "the goal mouth stays clear while the blast bursts out of it";
  EXPECT_TRUE(MatchWorld::Text(d._msg).rfind(Tovi::LocalizationUtil::GetString("GOAL"), 0) == 0) << "the words show at once";
  run.RunFor(0.5);
  EXPECT_GT(fade->alpha(), 0.9f);
}

TEST(GoalCredit, ABallHeadsIntoAGoalWhenItsFlightCrossesTheLineInsideTheMouth) {
  struct Flight {
    float x, z, vx, vz, lineZ;
    bool in;
  };
  const float L = Tovi::Pitch::HALF_LENGTH;
  // The flight is taken as a straight line, crossing at x + vx * (lineZ - z) / vz. The angled shot
  // therefore arrives at 20 - L / 4, whereas the one without sideways speed stays at 20 and
  // misses. With vz at zero there is no crossing at all, and the answer must be false.
  const Flight flights[] = {
      {0, 0, 0, 20, L, true},         // straight at it
      {0, 0, 0, -20, L, false},       // away from it
      {20, 0, -5, 20, L, true},       // angled in from the side
      {20, 0, 0, 20, L, false},       // wide of the post
      {0, 0, 0, 0, L, false},         // standing still
      {0, L + 1, 0, 20, L, false},    // already past the line
      {-7, -40, 0, -10, -L, true},    // inside the far post of the other goal
      {0, L - 20, 0, 0.5f, L, false}, // creeping at it: there in 40 s, no shot to save
  };
  for (const Flight& f : flights)
    EXPECT_EQ(MatchStats::HeadingIntoGoal(f.x, f.z, f.vx, f.vz, f.lineZ), f.in)
        << f.x << "," << f.z << " " << f.vx << "," << f.vz;
}

TEST(GoalCredit, PossessionGoesToTheTeamThatTouchedLastAndSumsToAHundred) {
  MatchWorld run(6, MatchWorld::Presented{});
  ASSERT_TRUE(run.RunUntilMenu());
  ASSERT_TRUE(run.PlayUntilKickOff());
  Tovi::Gameplay_Driving& d = *run.director();
  EXPECT_EQ(d.stats()->userPossessionPercent(), 50) << "nobody has had the ball yet";
  for (const auto& car : d._cars) car->SetEnabled(false); // parked: only the touches raised here count
  // Set aside and stopped, so that no goal or faceoff breaks into the timed stretches.
  d._ball->body()->SetPosition({20, 1, 0});
  d._ball->body()->SetVelocity(vb::Vec3::zero());
  Touch(d, 1);
  run.RunFor(3);
  Touch(d, 3);
  run.RunFor(1);
  // The user team holds the ball for 3 s after car 1's touch and the opponents for 1 s after car
  // 3's: 3 / 4 is 75 percent.
  EXPECT_NEAR(d.stats()->userPossessionPercent(), 75, 2);
}

} // namespace

namespace {

// Uses at, so a column with too few rows throws and fails the test instead of reading past its
// end.
std::string Cell(const std::vector<vb::Ref<vb::Label>>& column, size_t row) { return MatchWorld::Text(column.at(row)); }

TEST(ResultScreen, AScriptedMatchEndsOnItsScorersTouchesPossessionAndOneButtonOn) {
  MatchWorld run(7, MatchWorld::Presented{});
  ASSERT_TRUE(run.RunUntilMenu());
  ASSERT_TRUE(run.PlayUntilKickOff());
  Tovi::Gameplay_Driving& d = *run.director();
  for (const auto& car : d._cars) car->SetEnabled(false); // parked: only the touches raised here count
  run.RunFor(1);
  // The teammate sets up the player, the opponents answer, the player scores alone twice, the last the winner.
  const std::vector<std::pair<std::vector<int>, bool>> goals = {{{1, 0}, true}, {{2}, false}, {{0}, true}};
  // The three goals of the loop leave the score at 2 - 1, so the match goes on until the separate
  // shot after it makes 3 - 1.
  d._winScore = 3;
  int expectedTouches[4] = {};
  for (const auto& [touches, user] : goals) {
    for (int car : touches) {
      Touch(d, car);
      ++expectedTouches[car];
    }
    // Gives the team that touched last a second of possession before the goal.
    run.RunFor(1);
    ASSERT_TRUE(run.ShootIn(user, 24));
    run.RunFor(0.7);
    // Parked again after each goal's pause and faceoff, so that the touch counts stay equal to the
    // ones raised here.
    for (const auto& car : d._cars) car->SetEnabled(false);
  }
  Touch(d, 0);
  ++expectedTouches[0];
  ASSERT_TRUE(run.ShootIn(true, 24));
  auto* result = vb::World::Current().FindFirst<Tovi::ResultScreen>();
  ASSERT_NE(result, nullptr);
  ASSERT_TRUE(run.RunUntil([&] { return result->isShowing(); }, 15)) << "the result screen follows the result message";
  EXPECT_TRUE(d.isMatchRunning()) << "the menu waits for the button";
  run.RunFor(5);
  EXPECT_TRUE(result->isShowing()) << "a player's result screen stays until it is closed";

  EXPECT_EQ(MatchWorld::Text(result->_score), "3 - 1");
  const std::string scorers = MatchWorld::Text(result->_scorers);
  size_t at = 0;
  for (const std::string& name : {d.carName(0), d.carName(2), d.carName(0)}) {
    // Each search starts just behind the start of the previous hit, so the names must appear in
    // goal order and the player's second goal needs an entry of its own.
    at = scorers.find(name, at);
    ASSERT_NE(at, std::string::npos) << name << " in order in " << scorers;
    ++at;
  }
  EXPECT_NE(scorers.find(Tovi::LocalizationUtil::GetStringWithParams("GOAL_ASSIST", {d.carName(1)})), std::string::npos)
      << scorers;
  EXPECT_NE(scorers.find("0:0"), std::string::npos) << "each goal's minute: " << scorers;
  for (size_t row = 0; row < 4; ++row) {
    EXPECT_EQ(Cell(result->_names, row), d.carName(static_cast<int>(row)));
    EXPECT_EQ(Cell(result->_touches, row), std::to_string(expectedTouches[row])) << "row " << row;
  }
  const int share = d.stats()->userPossessionPercent();
  EXPECT_GT(share, 50) << "the user team touched last for most of the match";
  EXPECT_EQ(
      MatchWorld::Text(result->_possession),
      Tovi::LocalizationUtil::GetStringWithParams("RESULT_POSSESSION", {std::to_string(share), std::to_string(100 - share)}));
  EXPECT_FALSE(MatchWorld::Text(result->_ladder).empty());

  result->Continue();
  ASSERT_TRUE(run.RunUntil([&] { return !d.isMatchRunning(); }, 1)) << "the button hands the result to the menu";
  EXPECT_EQ(vb::Prefs::GetInt("NUM_WINS", 0), 1);
}

// A match decided at a given place on the ladder, with what must be stored once its result shows.
struct QuitCase {
  const char* name;
  int league, game;
  bool win;
  int gameAfter;     ///< the stored game index once the match is decided
  bool championship; ///< the win ends the league: its prize opens after the restart
};

// The run ends while the result screen is still open, without Continue ever being called. The win
// or loss must already be stored by then, and the next run must neither lose it nor add it a
// second time.
TEST(ResultScreen, AResultIsKeptByARunThatEndsWhileItShowsAndIsCountedOnce) {
  const QuitCase cases[] = {
      {"win mid-league", 2, 1, true, 2, false},
      {"loss mid-league", 2, 1, false, 0, false},
      {"championship win", 0, 0, true, 1, true},
  };
  for (const QuitCase& c : cases) {
    SCOPED_TRACE(c.name);
    MatchWorld run(11, MatchWorld::Presented{});
    ASSERT_TRUE(run.RunUntilMenu());
    auto* ladder = vb::World::Current().FindFirst<Tovi::Tournament>();
    ASSERT_NE(ladder, nullptr);
    // Placed before kick-off, so that the match played is the one at this league and game.
    ladder->PlaceAt(c.league, c.game);
    ASSERT_TRUE(run.PlayUntilKickOff());
    Tovi::Gameplay_Driving& d = *run.director();
    for (const auto& car : d._cars) car->SetEnabled(false);
    d._winScore = 1;
    ASSERT_TRUE(run.ShootIn(c.win, 24));
    auto* result = vb::World::Current().FindFirst<Tovi::ResultScreen>();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(run.RunUntil([&] { return result->isShowing(); }, 15));
    // Run once while the result shows and again after the restart; a result counted twice would
    // read 2 the second time.
    const auto expectCounted = [&] {
      EXPECT_EQ(vb::Prefs::GetInt(Tovi::UI::NUM_WINS, 0), c.win ? 1 : 0);
      EXPECT_EQ(vb::Prefs::GetInt(Tovi::UI::NUM_LOSSES, 0), c.win ? 0 : 1);
    };
    expectCounted();
    EXPECT_EQ(vb::Prefs::GetInt("GAME_ID", -1), c.gameAfter) << "stored before Continue";

    run.Restart(12);
    ASSERT_TRUE(run.RunUntilMenu());
    run.RunFor(3);
    expectCounted();
    EXPECT_EQ(run.ui()->numWins() + run.ui()->numLosses(), 1);
    if (!c.championship) {
      // Looked up afresh in the restarted world instead of using the pointer from before the
      // restart.
      ladder = vb::World::Current().FindFirst<Tovi::Tournament>();
      ASSERT_NE(ladder, nullptr);
      EXPECT_EQ(ladder->currentLevel(), c.league);
      EXPECT_EQ(ladder->currentGame(), c.gameAfter);
    } else {
      auto* reward = vb::World::Current().FindFirst<Tovi::RewardScreen>();
      ASSERT_NE(reward, nullptr);
      EXPECT_TRUE(reward->isShown()) << "the won championship's prize opens after the restart";
      // The key is still stored while the prize is on show, so opening the screen alone doesn't
      // use the prize up.
      EXPECT_TRUE(vb::Prefs::HasKey(Tovi::Tournament::PENDING_PRIZE));
    }
  }
}

} // namespace
