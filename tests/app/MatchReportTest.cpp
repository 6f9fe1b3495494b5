#include "tests/app/MatchWorld.h"

#include "app/UnattendedRun.h"
#include "engine/core/Entity.h"
#include "game/cars/Car.h"
#include "game/match/MatchEvents.h"

#include <gtest/gtest.h>

namespace {

// A goal last touched by the conceding team is an own goal unless the ball was already heading in before
// that touch: the touch's own knock into the goal is no reason to call the ball heading in. The report also
// tells whether a Smart driver made that touch.
TEST(MatchReport, AnOwnGoalIsJudgedOnTheBallAsItMovedBeforeTheConcedingTouch) {
  struct Row {
    const char* name;
    float startZ;      ///< where the ball is the frame before the touch, on the line to the player's goal
    float speedBefore; ///< its speed towards that goal then
    bool ownGoal;
    bool smartTeammate; ///< a Smart driver drives the touching teammate
  };
  const Row rows[] = {
      {"a ball at rest knocked in by a Smart teammate's touch", -48, 0, true, true},
      {"a ball already heading in, touched on its way by a Classic one", -44, 25, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    vb::test::MatchWorld run(51);
    ASSERT_TRUE(run.RunUntilMenu());
    vb::UnattendedRun& report = vb::Entity::Create("Report").AddComponent<vb::UnattendedRun>();
    report._matches = 1;
    report._menuSeconds = 0;
    Tovi::Gameplay_Driving& d = *run.director();
    ASSERT_TRUE(run.RunUntil([&d] { return d.isPlaying(); }, 20));
    d._cars[1]->_driverKind = row.smartTeammate ? Tovi::eDriverKind::Smart : Tovi::eDriverKind::Classic;
    vb::RigidBody& ball = *d._ball->body();
    ball.SetPosition({0, 1.2f, row.startZ});
    ball.SetVelocity({0, 0, -row.speedBefore});
    run.world().RunFrame(vb::test::MatchWorld::FRAME);
    // The teammate's touch knocks the ball towards its own goal.
    ball.SetVelocity({0, 0, -25});
    d.events()->Raise({.type = Tovi::eMatchEvent::Touch, .car = d._cars[1]});
    ASSERT_TRUE(run.RunUntil([&d] { return d._cpuGoals == 1; }, 2));
    for (int goal = 0; goal < 2; ++goal) { // the third goal decides the match
      run.RunFor(0.7);
      d.OnGoalScored(false);
    }
    ASSERT_TRUE(run.RunUntilHandOver(20));
    run.world().RunFrame(vb::test::MatchWorld::FRAME); // the report closes the match it saw handed over
    ASSERT_EQ(report.records().size(), 1u);
    const vb::MatchRecord& match = report.records()[0];
    ASSERT_FALSE(match.goals.empty());
    EXPECT_EQ(match.goals[0].lastTouch, 1);
    EXPECT_EQ(match.goals[0].ownGoal, row.ownGoal);
    EXPECT_EQ(match.goals[0].bySmart, row.smartTeammate);
  }
}

} // namespace
