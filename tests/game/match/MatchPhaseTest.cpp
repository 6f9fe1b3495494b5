/*
 * Checks the rules of the match phases at three levels: the table of legal changes, the gate
 * SetPhase that applies it, and the questions the director answers from its phase. The director
 * tests walk one director along a legal road, so each row starts in the phase the row before left
 * and the order of rows matters. The last test adds goals, which may change the phase themselves.
 */
#include "game/match/MatchPhase.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/match/Gameplay_Driving.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using Tovi::eMatchPhase;
using P = eMatchPhase;

// The legality test pairs each entry with each entry, 10 x 10 = 100 changes; a phase left out here
// would go unchecked.
constexpr P ALL[] = {P::FrontEnd, P::Preparing,         P::Countdown,   P::Regulation,       P::GoalPause,
                     P::Overtime, P::OvertimeGoalPause, P::WinningGoal, P::DecidedGoalPause, P::Decided};

TEST(MatchPhase, OnlyTheChangesOfAMatchsRoadAreLegal) {
  const std::set<std::pair<P, P>> road = {
      {P::FrontEnd, P::Preparing},
      {P::Preparing, P::Countdown},
      {P::Countdown, P::Regulation},
      {P::Regulation, P::GoalPause},
      {P::GoalPause, P::Regulation},
      {P::GoalPause, P::WinningGoal},
      {P::Regulation, P::Overtime},
      {P::GoalPause, P::OvertimeGoalPause},
      {P::Overtime, P::OvertimeGoalPause},
      {P::OvertimeGoalPause, P::Overtime},
      {P::OvertimeGoalPause, P::WinningGoal},
      {P::Regulation, P::Decided},
      {P::GoalPause, P::DecidedGoalPause},
      {P::OvertimeGoalPause, P::DecidedGoalPause},
      {P::WinningGoal, P::DecidedGoalPause},
      {P::DecidedGoalPause, P::Decided},
      {P::Decided, P::FrontEnd},
      {P::Overtime, P::Decided}, // the player leaves an overtime
  };
  // The full product also checks that the 82 pairs outside the road are refused. It includes a
  // phase paired with itself, which is not a legal change here even though SetPhase accepts it as
  // staying put.
  for (P from : ALL)
    for (P to : ALL)
      EXPECT_EQ(Tovi::IsLegalPhaseChange(from, to), road.count({from, to}) == 1)
          << Tovi::PhaseName(from) << " -> " << Tovi::PhaseName(to);
}

/// A bare director (no scene around it) whose phase the test moves through the gate.
struct DirectorScene {
  // Must be declared before the director: members are initialised in this order, and the
  // director's entity needs a world to be created in.
  vb::World world;
  Tovi::Gameplay_Driving& director = vb::Entity::Create("Gameplay").AddComponent<Tovi::Gameplay_Driving>();
};

TEST(MatchPhase, TheGateRefusesAnIllegalChangeLogsItAndKeepsThePhase) {
  DirectorScene scene;
  Tovi::Gameplay_Driving& d = scene.director;
  ASSERT_EQ(d.phase(), P::FrontEnd);
  struct Row {
    P to;
    bool changes;
  };
  // A refused row leaves the phase alone, so the next row starts from the same place: after
  // Regulation is refused, the director is still in FrontEnd, and Preparing is legal from there.
  const Row rows[] = {
      {P::Regulation, false}, // no kick-off from the menus
      {P::FrontEnd, true},    // staying put is no change, and no complaint
      {P::Preparing, true},        {P::Countdown, true},
      {P::Regulation, true},       {P::Preparing, false}, // Play again in the middle of a match
      {P::GoalPause, true},        {P::Decided, false},   // a goal pause hands over through its own twin
      {P::DecidedGoalPause, true}, {P::Regulation, false},
      {P::Decided, true},          {P::FrontEnd, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Tovi::PhaseName(row.to));
    const P before = d.phase();
    // A new capture for each row, so the count below covers a single SetPhase call.
    vb::LogCapture log;
    EXPECT_EQ(d.SetPhase(row.to), row.changes);
    EXPECT_EQ(d.phase(), row.changes ? row.to : before);
    // Stops the test on a mismatch, because the block below reads the first line and must not
    // index an empty log.
    ASSERT_EQ(log.lines().size(), row.changes ? 0u : 1u);
    if (!row.changes) {
      EXPECT_EQ(log.lines()[0].level, vb::LogLevel::Error);
      EXPECT_EQ(log.lines()[0].message, std::string("refused the match phase change ") + Tovi::PhaseName(before) + " -> " +
                                            Tovi::PhaseName(row.to) + "; the phase stays " + Tovi::PhaseName(before));
    }
  }
}

// The answers overlap on purpose: playing stays true through the goal pauses and WinningGoal, and
// ends at DecidedGoalPause. WinningGoal is at once playing, a goal pause and decided. Overtime,
// once entered, holds until Preparing clears it.
TEST(MatchPhase, EachPhaseAnswersTheQuestionsTheRestOfTheGameAsks) {
  struct Row {
    P phase;
    bool running, playing, goalPause, decided, overtime;
  };
  // One legal road through every phase, with what each one reads as.
  const Row rows[] = {
      {P::Preparing, true, false, false, false, false},      {P::Countdown, true, false, false, false, false},
      {P::Regulation, true, true, false, false, false},      {P::GoalPause, true, true, true, false, false},
      {P::OvertimeGoalPause, true, true, true, false, true}, {P::Overtime, true, true, false, false, true},
      {P::OvertimeGoalPause, true, true, true, false, true}, {P::WinningGoal, true, true, true, true, true},
      {P::DecidedGoalPause, true, false, true, true, true},  {P::Decided, true, false, false, true, true},
      {P::FrontEnd, false, false, false, false, true}, // overtime is remembered until the next match
      {P::Preparing, true, false, false, false, false},
  };
  DirectorScene scene;
  Tovi::Gameplay_Driving& d = scene.director;
  for (const Row& row : rows) {
    SCOPED_TRACE(Tovi::PhaseName(row.phase));
    // A refused change would leave the previous phase in place and make the answers below
    // meaningless, so the test stops here.
    ASSERT_TRUE(d.SetPhase(row.phase));
    EXPECT_EQ(d.isMatchRunning(), row.running);
    EXPECT_EQ(d.isPlaying(), row.playing);
    EXPECT_EQ(d.isGoalPause(), row.goalPause);
    EXPECT_EQ(d.isDecided(), row.decided);
    EXPECT_EQ(d.isOvertime(), row.overtime);
  }
}

TEST(MatchPhase, GoalsCountOnlyInLivePlayOutsideAGoalPause) {
  DirectorScene scene;
  Tovi::Gameplay_Driving& d = scene.director;
  struct Row {
    P phase;
    int goalsAfter;
    P phaseAfter;
  };
  // The goal in Regulation moves the director to GoalPause by itself. The last row then sets the
  // phase it already has, which is accepted, and its goal must leave the count at 1.
  const Row rows[] = {
      {P::Preparing, 0, P::Preparing},
      {P::Countdown, 0, P::Countdown},
      {P::Regulation, 1, P::GoalPause},
      {P::GoalPause, 1, P::GoalPause}, // the ball's second entry during the pause is not counted
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Tovi::PhaseName(row.phase));
    ASSERT_TRUE(d.SetPhase(row.phase));
    // The argument true credits the user's team, so _userGoals is the count to watch.
    d.OnGoalScored(true);
    EXPECT_EQ(d._userGoals, row.goalsAfter);
    EXPECT_EQ(d.phase(), row.phaseAfter);
  }
}

} // namespace
