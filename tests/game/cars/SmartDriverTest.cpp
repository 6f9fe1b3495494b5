/*
 * Checks the smart driver's choice of roles, its attack and defence plans, its push direction and
 * its pitch limits from hand-placed cars and balls, then times one simulated car getting away from
 * a board. In the tables attackDir is +1 or -1, the z sign of the attacked goal, so a car's own
 * goal line lies at -attackDir times HALF_LENGTH and mirrored rows cover the other team. The route
 * tests move a bare point two units a step and feed its new position and heading into the next
 * plan, so they judge the whole path and not just the first target. The role test and the board
 * test work on real cars from the rig.
 */
#include "game/cars/SmartDriver.h"
#include "game/match/Pitch.h"
#include "tests/game/cars/CarRig.h"

#include <cmath>
#include <vector>

namespace Tovi::test {
namespace {

using SmartDriving = CarRig;
using eRole = SmartDriver::eRole;

/// The ground distance from `p` to the segment from `a` to `b`.
float DistanceToSegment(const vb::Vec3& p, const vb::Vec3& a, const vb::Vec3& b) {
  const vb::Vec3 ab{b.x - a.x, 0, b.z - a.z}, ap{p.x - a.x, 0, p.z - a.z};
  // The floor on the divisor covers a segment of no length: a car already at its target gives 0 /
  // 1e-6 = 0, so the distance is taken from `a`. The clamp keeps the closest point between the
  // ends, so a ball behind the car is measured to the car itself.
  const float t = std::clamp(vb::Vec3::Dot(ap, ab) / std::max(1e-6f, vb::Vec3::Dot(ab, ab)), 0.0f, 1.0f);
  const vb::Vec3 closest = a + ab * t;
  return std::hypot(p.x - closest.x, p.z - closest.z);
}

// Gives two standing cars their earlier roles, assigns roles five times over and expects the same
// answer each time, so the result must depend on who attacked before without swapping back and
// forth.
TEST_F(SmartDriving, TheBetterPlacedCarAttacksAndEqualOrNearlyEqualPlacesNeverFlicker) {
  struct Row {
    const char* name;
    vb::Vec3 a, b, ball;
    float attackDir;
    bool aAttacked; ///< A was the attacker before
    bool aAttacks;  ///< A attacks after
  };
  // The rows part distance from side. In the second, A is 6 from the ball and B 10, yet A loses
  // the attack because it stands past the ball. In the fifth, A is 12 away and B about 12.37, a
  // lead too small to take the role from B.
  const Row rows[] = {
      {"nearer and goal-side takes over", {0, 0, -8}, {0, 0, -30}, {0, 0, 0}, 1, false, true},
      {"a car past the ball does not", {0, 0, 6}, {0, 0, -10}, {0, 0, 0}, 1, true, false},
      {"mirror places: A keeps it", {-6, 0, -10}, {6, 0, -10}, {0, 0, 0}, 1, true, true},
      {"mirror places: B keeps it", {-6, 0, -10}, {6, 0, -10}, {0, 0, 0}, 1, false, false},
      {"a little nearer is no reason to hand over", {0, 0, -12}, {3, 0, -12}, {0, 0, 0}, 1, false, false},
      {"the other side defends +z", {0, 0, 12}, {0, 0, 30}, {0, 0, 0}, -1, false, true},
  };
  Director(eControlMode::Joystick);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Car& a = MakeCar(row.a);
    Car& b = MakeCar(row.b);
    for (Car* car : {&a, &b}) {
      car->SetAttackDir(row.attackDir);
      // Yaw 0 looks along +z and 180 along -z, so both cars face the goal they attack and heading
      // gives neither an advantage.
      car->transform().SetRotation(vb::Quat::Euler(0, row.attackDir > 0 ? 0.0f : 180.0f, 0));
    }
    // The earlier roles are written straight into the drivers because the mirror rows have equal
    // places: what happened before is all that decides between them.
    a._smartDriver.role = row.aAttacked ? eRole::Attacker : eRole::Defender;
    b._smartDriver.role = row.aAttacked ? eRole::Defender : eRole::Attacker;
    // Nothing moves between the passes, so a role that changes after step 0 can only come from the
    // assignment feeding on its own last result.
    for (int step = 0; step < 5; ++step) {
      Car* const team[] = {&a, &b};
      SmartDriver::AssignRoles(team, row.ball);
      EXPECT_EQ(a._smartDriver.role == eRole::Attacker, row.aAttacks) << "step " << step;
      EXPECT_NE(a._smartDriver.role, b._smartDriver.role) << "one attacker, one defender";
    }
    // Each row makes its own pair, so this one is destroyed and a step run before the next two
    // cars appear.
    vb::Destroy(a.entity());
    vb::Destroy(b.entity());
    Step();
  }
}

// Walks a point along successive attack plans and checks two things: while it is not goal-side its
// path stays clear of the ball, and it still arrives within 80 steps, from its own goal's side.
TEST_F(SmartDriving, ABallBetweenTheCarAndItsOwnGoalIsGoneRoundNotPushedInAndEveryBallIsReached) {
  struct Row {
    const char* name;
    vb::Vec3 car, ball;
    float attackDir;
  };
  const Row rows[] = {
      {"straight in front, facing its own goal", {0, 0, 10}, {0, 0, 0}, 1},
      {"a little to one side", {2, 0, 8}, {0, 0, 0}, 1},
      {"the other team, mirrored", {-1, 0, -9}, {0, 0, 0}, -1},
      {"in front near a side board", {25, 0, 5}, {26, 0, -4}, 1},
      {"deep in its own half", {0, 0, -30}, {1, 0, -40}, 1},
      {"behind a ball by the attacked goal's post", {-12, 0, 50.5f}, {-8.7f, 0, 51.7f}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    vb::Vec3 car = row.car;
    vb::Vec3 forward{0, 0, -row.attackDir}; // heading for its own goal
    // Follow the plans as a car would, two units a step, until it reaches the ball.
    bool reached = false;
    for (int step = 0; step < 80 && !reached; ++step) {
      const SmartDriver::Plan plan = SmartDriver::AttackPlan({car, forward, row.ball, row.ball, row.attackDir});
      const vb::Vec3 target = SmartDriver::InsidePitch(plan.target);
      // Goal-side means more than one unit nearer its own goal than the ball. With attackDir 1 and
      // the ball at z 0, a car at z -3 gives 3 and may drive at the ball, while one at z 10 gives
      // -10 and must go round.
      const bool goalSide = row.attackDir * (row.ball.z - car.z) > 1;
      if (!goalSide)
        EXPECT_GT(DistanceToSegment(row.ball, car, target), 2.5f) << "step " << step << ": its path runs through the ball";
      const vb::Vec3 to{target.x - car.x, 0, target.z - car.z};
      const float length = std::hypot(to.x, to.z);
      // A target on top of the car leaves the old heading in place, since dividing by a length
      // near zero would give a useless direction to the next plan.
      if (length > 1e-3f) forward = to / length;
      // The last short stretch lands on the target, because a full step of 2 towards a point 1.5
      // away would overshoot and could swing to and fro round it.
      car = length < 2 ? target : car + forward * 2;
      reached = std::hypot(car.x - row.ball.x, car.z - row.ball.z) < 3;
    }
    ASSERT_TRUE(reached);
    EXPECT_GT(row.attackDir * (row.ball.z - car.z), 0) << "it meets the ball from its own goal's side";
  }
}

// Follows each plan to the first contact with the ball and extends the line from car to ball as
// far as the car's own goal line. A path that never touches the ball passes as well.
TEST_F(SmartDriving, ACarBeatenByABallBeforeItsOwnGoalComesBackBesideItNeverKnockingItIn) {
  struct Row {
    const char* name;
    vb::Vec3 car, ball;
    float attackDir;
    eRole role;
  };
  // A distance from the centre, 4 units short of the end line. The rows negate it because their
  // own goal lies at -z.
  const float mouth = Pitch::HALF_LENGTH - 4;
  const Row rows[] = {
      {"keeper coming back to its line through a ball in the mouth", {1, 0, -mouth + 9}, {0, 0, -mouth}, 1, eRole::Defender},
      {"defender going back to hold for a ball in its box", {-2, 0, -36}, {-3, 0, -44}, 1, eRole::Defender},
      {"the same, other team", {-3, 0, 30}, {-2, 0, 40}, -1, eRole::Defender},
      {"attacker straight upfield of a ball in its goal's mouth", {0, 0, -mouth + 6}, {0, 0, -mouth}, 1, eRole::Attacker},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    vb::Vec3 car = row.car;
    vb::Vec3 forward{0, 0, -row.attackDir};
    const float ownLine = -row.attackDir * Pitch::HALF_LENGTH;
    // Follow the plans two units a step up to the first contact, whose knock (car to ball) must miss the goal's mouth.
    for (int step = 0; step < 40; ++step) {
      const SmartDriver::View view{car, forward, row.ball, row.ball, row.attackDir};
      const SmartDriver::Plan plan = row.role == eRole::Attacker ? SmartDriver::AttackPlan(view) : SmartDriver::DefendPlan(view);
      // A plan for the goal line is used as it is: the pitch limits would pull its target almost 3
      // units off the line the car has to keep.
      const vb::Vec3 target = plan.onGoalLine ? plan.target : SmartDriver::InsidePitch(plan.target);
      if (DistanceToSegment(row.ball, car, target) < 2.5f) {
        const vb::Vec3 knock{row.ball.x - car.x, 0, row.ball.z - car.z};
        const bool towardsOwnLine = knock.z * ownLine > 0;
        const float crossX = row.ball.x + knock.x * (ownLine - row.ball.z) / (std::fabs(knock.z) > 1e-4f ? knock.z : 1e-4f);
        // Both conditions are needed, as a knock away from the goal still has a crossing point
        // when its line is extended backwards. The extra unit also rules out balls that would just
        // clip a post.
        EXPECT_FALSE(towardsOwnLine && std::fabs(crossX) < Pitch::GOAL_HALF_WIDTH + 1)
            << "step " << step << ": from " << car.x << ", " << car.z << " it knocks the ball in";
        break; // the contact
      }
      const vb::Vec3 to{target.x - car.x, 0, target.z - car.z};
      const float length = std::hypot(to.x, to.z);
      // A car that has arrived or is told to wait will not touch the ball any more, so the walk
      // ends without a failure.
      if (length < 1e-3f || plan.throttle == 0) break;
      forward = to / length;
      car = length < 2 ? target : car + forward * 2;
    }
  }
  // A ball on its goal line lies deeper than any target: the car beside it plays it, it does not wait there.
  const vb::Vec3 onLine{-5, 0, -Pitch::HALF_LENGTH + 0.4f}, beside{-11, 0, -Pitch::HALF_LENGTH + 3};
  for (const eRole role : {eRole::Attacker, eRole::Defender}) {
    // The car already faces the ball, 6 units away in x and 2.6 in z, so a plan that keeps it near
    // its place cannot be excused by a turn it has to make first.
    const SmartDriver::View view{beside, {1, 0, 0}, onLine, onLine, 1};
    const SmartDriver::Plan plan = role == eRole::Attacker ? SmartDriver::AttackPlan(view) : SmartDriver::DefendPlan(view);
    EXPECT_GT(std::hypot(plan.target.x - beside.x, plan.target.z - beside.z), 2) << "it stays where it stands";
  }
}

// Checks the direction of the push by its signs and proportions, then that the point 5 units
// behind the ball on that push is one the car can nearly reach.
TEST_F(SmartDriving, ABallAtAnEndBoardIsPushedAlongItNeverIntoItNorTowardsItsOwnGoal) {
  struct Row {
    const char* name;
    vb::Vec3 ball;
    float attackDir;
    bool otherWay;
    float sideways; ///< the sign the push's x takes: −1 towards −x, +1 towards +x
    float offBoard; ///< the sign of its z: away from the board the ball lies at (0: either)
  };
  const float line = Pitch::HALF_LENGTH - 2;
  // Asking for the other way turns the push round at the attacked end, where x 20 gives -x at
  // first and +x once stalled. At its own end both answers lead away from the goal: x 15 gives +x
  // either way.
  const Row rows[] = {
      {"attacked end, wide right: across the goal's mouth", {20, 0, line}, 1, false, -1, 0},
      {"attacked end, wide left, other team", {-18, 0, -line}, -1, false, 1, 0},
      {"attacked end stalled: the other way, to the corner and off", {20, 0, line}, 1, true, 1, -1},
      {"own end, wide: to the corner and off the board", {15, 0, -line}, 1, false, 1, 1},
      {"own end, wide, other team", {-15, 0, line}, -1, false, -1, -1},
      {"own end stalled: still to the corner", {15, 0, -line}, 1, true, 1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const vb::Vec3 push = SmartDriver::PushDirection(row.ball, row.attackDir, row.otherWay);
    EXPECT_GT(std::fabs(push.x), std::fabs(push.z)) << "along the board, not into it";
    // A product above zero means the two signs agree, and it also refuses a push with no sideways
    // part.
    EXPECT_GT(push.x * row.sideways, 0);
    if (row.offBoard != 0) EXPECT_GT(push.z * row.offBoard, 0);
    // The car lines up behind the ball on that push: a point it can reach, inside the pitch.
    const vb::Vec3 behind = row.ball - push * 5;
    const vb::Vec3 reachable = SmartDriver::InsidePitch(behind);
    // The gap is how far the pitch limits had to move the point. A push into the field would put
    // the approach behind the board and make this gap large.
    EXPECT_LT(std::hypot(behind.x - reachable.x, behind.z - reachable.z), 3.5f) << "its approach lies by the board";
  }
  // Stalled in a rounded corner of the attacked end: round the curve and up the side board, not into it.
  const vb::Vec3 corner{27, 0, Pitch::HALF_LENGTH - 5};
  // The centre of the arc that rounds the corner. From here the direction to the ball is the
  // direction straight into the curved board.
  const vb::Vec3 centre{Pitch::HALF_WIDTH - Pitch::CORNER_RADIUS, 0, Pitch::HALF_LENGTH - Pitch::CORNER_RADIUS};
  const vb::Vec3 push = SmartDriver::PushDirection(corner, 1, true);
  const vb::Vec3 outwards = (corner - centre).normalized();
  // A dot product near 0 puts the push along the tangent, which can run two ways. The check on z
  // below picks the one leading up the side board.
  EXPECT_LT(std::fabs(vb::Vec3::Dot(push, outwards)), 0.2f) << "along the curve";
  EXPECT_LT(push.z, 0) << "away from the end board";
  const vb::Vec3 behind = corner - push * 5;
  const vb::Vec3 reachable = SmartDriver::InsidePitch(behind);
  EXPECT_LT(std::hypot(behind.x - reachable.x, behind.z - reachable.z), 3.5f) << "its approach lies on the open side";
}

// Judges single defence plans by where the target lies: by the ball for a clearance, on the goal
// line when keeping goal, otherwise between the two and near the goal's width.
TEST_F(SmartDriving, TheDefenderKeepsGoalForABallAtItsEndBoardAndRunsBackWhenBeatenInItsThird) {
  struct Row {
    const char* name;
    vb::Vec3 car, ball;
    float attackDir;
    bool attackerGoalSide; ///< its attacker is on their goal's side of the ball
    bool chasesBall;       ///< its target is by the ball (a clearance), not goal-side of it
    bool onGoalLine;       ///< it keeps goal in the goal's mouth
  };
  const Row rows[] = {
      {"ball in its corner: keeps goal", {5, 0, -40}, {-22, 0, -52}, 1, false, false, true},
      {"other team, ball in its corner", {-5, 0, 40}, {22, 0, 52}, -1, false, false, true},
      {"goal-side of a ball in its third: clears", {0, 0, -45}, {4, 0, -30}, 1, false, true, false},
      {"its attacker is goal-side too: holds", {10, 0, -50}, {4, 0, -30}, 1, true, false, false},
      {"beaten by a ball in its third: runs back", {0, 0, -20}, {4, 0, -30}, 1, false, false, false},
      {"other team, beaten", {0, 0, 20}, {-4, 0, 30}, -1, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const vb::Vec3 forward{0, 0, row.attackDir};
    const SmartDriver::Plan plan =
        SmartDriver::DefendPlan({row.car, forward, row.ball, row.ball, row.attackDir, false, row.attackerGoalSide});
    const vb::Vec3 target = plan.target;
    // Eight units is loose enough to accept a target set behind the ball for a run-up as well as
    // the ball itself.
    const bool byBall = std::hypot(target.x - row.ball.x, target.z - row.ball.z) < 8;
    EXPECT_EQ(byBall, row.chasesBall) << target.x << ", " << target.z;
    EXPECT_EQ(plan.onGoalLine, row.onGoalLine);
    // The remaining checks describe a car holding its ground, which a clearance near the ball need
    // not satisfy.
    if (row.chasesBall) continue;
    const vb::Vec3 own{0, 0, -row.attackDir * Pitch::HALF_LENGTH};
    if (row.onGoalLine) EXPECT_NEAR(target.z, own.z, 2) << "on its goal line";
    EXPECT_LT(std::hypot(target.x - own.x, target.z - own.z), std::hypot(row.ball.x - own.x, row.ball.z - own.z))
        << "it holds nearer its goal than the ball is";
    EXPECT_LE(std::fabs(target.x), Pitch::GOAL_HALF_WIDTH + 6);
  }
}

TEST_F(SmartDriving, TargetsStayInsideThePitchClearOfBoardsAndCorners) {
  const vb::Vec3 points[] = {{40, 0, 0}, {-31, 0, 20}, {0, 0, 60}, {29, 0, 54}, {-30, 0, -55}, {5, 0, 5}};
  for (const vb::Vec3& p : points) {
    const vb::Vec3 inside = SmartDriver::InsidePitch(p);
    EXPECT_LE(std::fabs(inside.x), Pitch::HALF_WIDTH - 2.9f) << p.x << ", " << p.z;
    EXPECT_LE(std::fabs(inside.z), Pitch::HALF_LENGTH - 2.9f) << p.x << ", " << p.z;
    const float cx = Pitch::HALF_WIDTH - Pitch::CORNER_RADIUS, cz = Pitch::HALF_LENGTH - Pitch::CORNER_RADIUS;
    // The arc is the boundary only past its centre in both x and z. Elsewhere the straight boards
    // limit the target and the two checks above are enough. Absolute values fold all four corners
    // into one.
    if (std::fabs(inside.x) > cx && std::fabs(inside.z) > cz)
      EXPECT_LE(std::hypot(std::fabs(inside.x) - cx, std::fabs(inside.z) - cz), Pitch::CORNER_RADIUS - 2.9f);
  }
  EXPECT_EQ(SmartDriver::InsidePitch({5, 0, 5}), vb::Vec3(5, 0, 5)) << "a point well inside stays put";
}

TEST_F(SmartDriving, ACarPinnedAgainstABoardBacksOffWithinASecondAndAHalf) {
  Director(eControlMode::Joystick);
  vb::Entity& board = vb::Entity::Create("Side Board");
  // The board is 1.5 thick and centred 0.75 beyond the pitch, so its inner face stands exactly at
  // HALF_WIDTH.
  board.transform().SetPosition({Pitch::HALF_WIDTH + 0.75f, 1, 0});
  board.AddComponent<vb::BoxCollider>().SetSize({1.5f, 3, 60});
  Car& car = MakeCar({Pitch::HALF_WIDTH - 5, 0, 0});
  car.transform().SetRotation(vb::Quat::Euler(0, 90, 0)); // facing the board
  car._isHuman = false;
  car._driverKind = eDriverKind::Smart;
  car._accelRate = 30;
  car._maxSpeed = 12;
  car._command.aimPoint = {Pitch::HALF_WIDTH + 10, 0, 0}; // no ball: it keeps driving at the board
  // Minus one marks a moment that has not come yet. It also lets the loop stop as soon as the car
  // has backed off.
  double pinnedSince = -1, backedOff = -1;
  for (int frame = 0; frame < 250 && backedOff < 0; ++frame) {
    Step();
    const float x = car.transform().position().x;
    const bool atBoard = x > Pitch::HALF_WIDTH - 3.5f;
    // Being near the board is not enough: the car must also have lost its speed towards it, or the
    // clock would start while it is still driving in.
    if (pinnedSince < 0 && atBoard && std::fabs(car.body()->velocity().x) < 3) pinnedSince = vb::Time::timeAsDouble();
    // The car starts 5 units from the board, already beyond this limit, so backing off counts only
    // after it was pinned. The unit between 3.5 and 4.5 keeps a small bounce from counting as an
    // escape.
    if (pinnedSince >= 0 && x < Pitch::HALF_WIDTH - 4.5f) backedOff = vb::Time::timeAsDouble();
  }
  ASSERT_GE(pinnedSince, 0) << "it never reached the board";
  ASSERT_GE(backedOff, 0) << "it stayed at the board";
  EXPECT_LE(backedOff - pinnedSince, 1.5);
}

} // namespace
} // namespace Tovi::test
