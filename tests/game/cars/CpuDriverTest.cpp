/*
 * Tests a computer driver's choices, first as plain calculations and then on a car in a world.
 * Tables feed AimAt, ThinkTarget, ChooseUpdateRange and BurstFactor directly; an attack direction
 * of 1 means towards +z and -1 towards -z. The functions that draw at random are seeded and
 * sampled many times. The last test runs UpdateCpuSteering frame by frame on a switched-off car,
 * where the straight-driving time kept in the car decides when a burst is asked for.
 */
#include "game/cars/CpuDriver.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using Tovi::CpuDriver;

struct AimRow {
  const char* name;
  vb::Vec3 target, car;
  float attackDir;
  float ballVelocityZ;
  vb::Vec3 expected;
  bool isOffence;
};

vb::Vec3 Net(float attackDir) { return {0, 0, 55 * attackDir}; }

// Offence lines up on the line from the attacked net through the target (close behind when lined
// up, further when coming from the side); deep in its own half it just goes 2 towards world -z;
// defence past the ball goes round it on the car's side.
const AimRow AIM_ROWS[] = {
    {"team-mate, deep own half", {0, 0, -30}, {0, 0, -40}, 1, 5, {0, 0, -32}, true},
    {"opponent, deep own half", {0, 0, 30}, {0, 0, 40}, -1, -5, {0, 0, 28}, true},
    {"lined up behind the ball", {0, 0, 10}, {0, 0, 0}, 1, 3, {0, 0, 9}, true},
    {"level with the ball", {0, 0, 10}, {10, 0, 10}, 1, 3, {0, 0, 2}, true},
    {"half way round (k = 0.45)", {0, 0, 10}, {std::sqrt(1 - 0.45f * 0.45f) * 5, 0, 10 - 0.45f * 5}, 1, 3, {0, 0, 5.5f}, true},
    {"no ball speed counts as towards +z", {0, 0, 10}, {0, 0, 0}, 1, 0, {0, 0, 9}, true},
    {"opponent lined up", {0, 0, -10}, {0, 0, 0}, -1, -3, {0, 0, -9}, true},
    {"defending past the ball near a board", {32, 0, 0}, {20, 0, 10}, 1, -3, {27.2f, 0, -1}, false},
    {"defending past the ball, ball right of the car", {2, 0, 0}, {0, 0, 10}, 1, -3, {-4, 0, -1}, false},
    {"defending past the ball, ball left of the car", {-2, 0, 0}, {0, 0, 10}, 1, -3, {4, 0, -1}, false},
    {"opponent defending past the ball", {2, 0, 0}, {0, 0, -10}, -1, 3, {-4, 0, 1}, false},
    {"defending, ball ahead: straight at it", {5, 0, 20}, {0, 0, 0}, 1, -3, {5, 0, 20}, false},
};

// Offence stands off from the target by less the better it is lined up. With k the z part of the
// unit direction from car to target, attacking +z, k = 1 gives 1 (10 to 9), 0.45 gives 4.5 and 0
// gives 8. The defending detour is 6 to the car's side and 1 towards its own net, so (2, 0, 0)
// becomes (-4, 0, -1); at x = 32 the sideways part shrinks to 4.8.
TEST(CpuDriverAim, SteersAtTheRightPointForEachSituation) {
  for (const AimRow& row : AIM_ROWS) {
    SCOPED_TRACE(row.name);
    const CpuDriver::Aim aim = CpuDriver::AimAt(row.target, row.car, row.attackDir, Net(row.attackDir), row.ballVelocityZ);
    // A side is on offence when the ball's z speed has the sign of its attack direction, with 0
    // taken as positive.
    EXPECT_EQ(aim.isOffence, row.isOffence);
    EXPECT_NEAR(aim.desiredPos.x, row.expected.x, 1e-3f);
    EXPECT_NEAR(aim.desiredPos.z, row.expected.z, 1e-3f);
  }
}

TEST(CpuDriverAim, HeadingTestUsesTheDetourOnlyWhenGoingRound) {
  // Offence keeps the raw direction to the target; defence past the ball tests against the detour.
  const CpuDriver::Aim offence = CpuDriver::AimAt({0, 0, 10}, {10, 0, 10}, 1, Net(1), 3);
  EXPECT_FLOAT_EQ(offence.direction.x, -10);
  EXPECT_FLOAT_EQ(offence.direction.z, 0);
  // The detour point is (-4, 0, -1) and the car is at z = 10, so the direction is (-4, 0, -11),
  // not shortened to unit length.
  const CpuDriver::Aim round = CpuDriver::AimAt({2, 0, 0}, {0, 0, 10}, 1, Net(1), -3);
  EXPECT_FLOAT_EQ(round.direction.x, -4);
  EXPECT_FLOAT_EQ(round.direction.z, -11);
}

struct ThinkRow {
  const char* name;
  vb::Vec3 car;
  float teammateDistSq; ///< < 0: no team-mate
  vb::Vec3 ball;
  float attackDir;
  // The bounds of x are equal where the target is fixed and 5 apart where the support spot is
  // drawn at random.
  float minX, maxX, z;
};

// The team-mate has to be clearly nearer (by more than 100 in squared distance) before this car supports.
const ThinkRow THINK_ROWS[] = {
    {"alone: the ball", {0, 0, 0}, -1, {3, 2, 7}, 1, 3, 3, 7},
    {"team-mate farther: the ball", {0, 0, 0}, 400, {3, 2, 7}, 1, 3, 3, 7},
    {"team-mate nearer by exactly 100: the ball", {0, 0, -10}, 198, {3, 2, 7}, 1, 3, 3, 7},
    {"team-mate clearly nearer: support on the other side", {0, 0, -40}, 4, {6, 2, 0}, 1, -10, -5, -2},
    {"ball on the centre line counts as +x", {0, 0, -40}, 4, {0, 2, 0}, 1, -10, -5, -2},
    {"opponent: support on the other side, towards its own net at +z", {0, 0, 40}, 4, {-6, 2, 0}, -1, 5, 10, 2},
    {"clamped to the pitch", {0, 0, 0}, -1, {-40, 2, 60}, 1, -33.5f, -33.5f, 54},
};

TEST(CpuDriverThink, PicksTheBallOrTheSupportSpotInsideThePitch) {
  vb::Random::InitState(3);
  for (const ThinkRow& row : THINK_ROWS) {
    SCOPED_TRACE(row.name);
    for (int draw = 0; draw < 50; ++draw) {
      // The squared distance leaves out height: from (0, 0, -10) to (3, 2, 7) it is 9 + 289 = 298,
      // exactly 100 above 198, which still means the ball. Counting the height would give 302 and
      // switch to support.
      const vb::Vec3 target = CpuDriver::ThinkTarget(row.car, row.teammateDistSq, row.ball, row.attackDir);
      EXPECT_GE(target.x, row.minX);
      EXPECT_LE(target.x, row.maxX);
      EXPECT_FLOAT_EQ(target.z, row.z);
      EXPECT_FLOAT_EQ(target.y, row.ball.y);
    }
  }
}

struct SkillRow {
  const char* name;
  float attackDir;
  int league;
  bool championship;
  double bad, standard, good;
};

// League 1 lies halfway between leagues 0 and 2: bad is (1 + 0.05625) / 2 = 0.528125, and in a
// championship (1 + 0) / 2 = 0.5. The three shares of each row add up to 1.
const SkillRow SKILL_ROWS[] = {
    {"opponent, league 0", -1, 0, false, 1, 0, 0},
    {"opponent, league 0, championship", -1, 0, true, 1, 0, 0},
    {"opponent, league 1", -1, 1, false, 0.528125, 0.346875, 0.125},
    {"opponent, league 1, championship", -1, 1, true, 0.5, 0.075, 0.425},
    {"opponent, league 2", -1, 2, false, 0.05625, 0.69375, 0.25},
    {"opponent, league 5", -1, 5, false, 0.05625, 0.69375, 0.25},
    {"opponent, league 2, championship", -1, 2, true, 0, 0.15, 0.85},
    {"team-mate", 1, 0, false, 0, 0.78625, 0.21375},
    {"team-mate, league 3, championship", 1, 3, true, 0, 0.78625, 0.21375},
};

TEST(CpuDriverSkill, OddsOverManyDrawsMatchTheTable) {
  const CpuDriver::SkillRanges ranges;
  constexpr int DRAWS = 40000;
  vb::Random::InitState(11);
  for (const SkillRow& row : SKILL_ROWS) {
    SCOPED_TRACE(row.name);
    std::map<char, int> counts;
    for (int k = 0; k < DRAWS; ++k) {
      // Whatever is neither bad nor good counts as standard, so a range outside the three would go
      // into that share too.
      const vb::Vec2 range = CpuDriver::ChooseUpdateRange(row.attackDir, row.league, row.championship, ranges);
      counts[range == ranges.bad ? 'b' : range == ranges.good ? 'g' : 's']++;
    }
    // Four standard deviations of a fraction near one half over 40000 draws.
    constexpr double TOLERANCE = 0.01;
    EXPECT_NEAR(counts['b'] / double(DRAWS), row.bad, TOLERANCE);
    EXPECT_NEAR(counts['s'] / double(DRAWS), row.standard, TOLERANCE);
    EXPECT_NEAR(counts['g'] / double(DRAWS), row.good, TOLERANCE);
  }
}

// The factor stretches the 0.38 s of straight driving before a burst, giving 1.14 s for an
// opponent in league 0 and 0.456 s for a team-mate.
TEST(CpuDriverSkill, BurstNeedsLongerStraightsInTheFirstLeagues) {
  const struct {
    float attackDir;
    int league;
    float factor;
  } rows[] = {{-1, 0, 3}, {-1, 1, 2}, {-1, 2, 1.2f}, {-1, 7, 1.2f}, {1, 0, 1.2f}, {1, 1, 1.2f}};
  for (const auto& row : rows)
    EXPECT_FLOAT_EQ(CpuDriver::BurstFactor(row.attackDir, row.league), row.factor) << row.attackDir << " " << row.league;
}

} // namespace

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "game/cars/Car.h"

namespace {

/// One parked computer car driven frame by frame by its driver (no director: league 0, default tuning).
class CpuSteering : public ::testing::Test {
protected:
  void SetUp() override {
    car = &vb::Entity::Create("Car").AddComponent<Tovi::Car>();
    // Switched off so that the driver calls made by the test are what writes its command.
    car->SetEnabled(false);
  }

  /// Places the car facing `heading` with its target straight ahead, turned by `offDeg`.
  void Aim(float attackDir, float heading, float offDeg) {
    car->SetAttackDir(attackDir);
    car->transform().SetEulerAngles({0, heading, 0});
    // The target is 20 units out and the car stays put, so offDeg remains the angle error for the
    // entire run.
    car->_target = car->transform().position() + vb::Quat::Euler(0, heading + offDeg, 0) * vb::Vec3(0, 0, 20);
  }

  /// Seconds of steering until the first burst request (capped).
  double SecondsToBurst() {
    for (int frame = 1; frame <= 200; ++frame) {
      world.RunFrame(0.01);
      driver.UpdateCpuSteering(*car);
      EXPECT_EQ(car->_command.throttle, 1);
      EXPECT_EQ(car->_command.steering, Tovi::eSteering::TowardsPoint) << "the computer always steers towards a point";
      if (car->_command.burst) return frame * 0.01;
    }
    return -1;
  }

  vb::World world;
  Tovi::CpuDriver driver;
  Tovi::Car* car = nullptr;
};

TEST_F(CpuSteering, BurstsAfterDrivingStraightLongEnoughForItsSide) {
  const struct {
    const char* name;
    float attackDir, heading, offDeg;
    double seconds; ///< -1: never within 2 s
  } rows[] = {{"opponent, league 0: three times 0.38 s", -1, 180, 0, 1.14},
              {"team-mate: 1.2 times 0.38 s", 1, 0, 0, 0.456},
              {"team-mate, 15 degrees off still counts", 1, 0, 15, 0.456},
              {"team-mate, 25 degrees off: the count holds", 1, 0, 25, -1},
              {"team-mate, 40 degrees off: the count resets", 1, 0, 40, -1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A start value other than 0 tells holding from resetting: at 25 degrees off the 0.3 must
    // remain, at 40 it must fall to 0. The rows that do burst start again from 0 below.
    car->_timeDrivingStraight = 0.3f;
    Aim(row.attackDir, row.heading, row.offDeg);
    if (row.seconds > 0) {
      car->_timeDrivingStraight = 0;
      // The count passes its limit on a whole frame, so 0.456 is reached at 0.46. The tolerance is
      // just over one 0.01-s frame.
      EXPECT_NEAR(SecondsToBurst(), row.seconds, 0.011);
    } else {
      EXPECT_EQ(SecondsToBurst(), -1);
      EXPECT_FLOAT_EQ(car->_timeDrivingStraight, row.offDeg < 30 ? 0.3f : 0.0f);
    }
  }
}

} // namespace
