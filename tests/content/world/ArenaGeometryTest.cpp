/*
 * Builds the arena and the ball through their builders, then probes the result with rays and
 * compares the hits with the constants in Pitch. SetUp runs one frame before a test casts a ray,
 * and the shared Hit helper looks past the ball, so a ball standing in a ray's path does not hide
 * the arena behind it. One test checks solid surfaces row by row; the other checks the nets, the
 * goal triggers, the ball's starting place and the empty space past OUT_X.
 */
#include "content/match/ArenaBuilder.h"
#include "content/match/BallBuilder.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "game/match/Ball.h"
#include "game/match/Pitch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

namespace Pitch = Tovi::Pitch;

/// The arena and the ball as the game builds them, probed with rays against the one geometry record.
class ArenaGeometry : public ::testing::Test {
protected:
  void SetUp() override {
    world.AddSystem(physics);
    parts = ArenaBuilder::Build();
    ball = &BallBuilder::Build();
    // Read before the frame below, because a physics step may move the ball from where it was
    // built.
    ballBuiltAt = ball->transform().position();
    world.RunFrame(0.02);
  }
  void TearDown() override { world.RemoveSystem(physics); }

  /// The first solid surface (ignoring the ball) along a ray, or none.
  static bool Hit(const vb::Vec3& from, const vb::Vec3& direction, vb::RaycastHit& hit, bool triggers = false) {
    // A hit replaces the kept one only if it is nearer, so the order of the list does not matter.
    // A null collider means nothing is kept yet, so callers must pass a fresh hit.
    for (const vb::RaycastHit& h : vb::Physics::RaycastAll(vb::Ray(from, direction), 200, vb::Physics::ALL_LAYERS, triggers))
      if (!h.entity->GetComponentInParent<Tovi::Ball>() && (hit.collider == nullptr || h.distance < hit.distance)) hit = h;
    return hit.collider != nullptr;
  }

  vb::PhysicsWorld physics;
  vb::World world;
  ArenaBuilder::Parts parts;
  Tovi::Ball* ball = nullptr;
  vb::Vec3 ballBuiltAt;
};

TEST_F(ArenaGeometry, TheBuiltArenaStandsWhereTheRecordSays) {
  constexpr float HEIGHT = 4; // above the boards' sloped feet
  struct Row {
    const char* what;
    vb::Vec3 from, direction, want;
  };
  const float cx = Pitch::HALF_WIDTH - Pitch::CORNER_RADIUS, cz = Pitch::HALF_LENGTH - Pitch::CORNER_RADIUS;
  // The corner ray leaves the arc's centre at 45 degrees, so it meets the arc at radius / sqrt(2)
  // along each axis: a radius of 10 would give about 7.07.
  const float diagonal = Pitch::CORNER_RADIUS / std::sqrt(2.0f);
  const Row rows[] = {
      {"right board", {0, HEIGHT, 0}, {1, 0, 0}, {Pitch::HALF_WIDTH, HEIGHT, 0}},
      {"left board", {0, HEIGHT, 20}, {-1, 0, 0}, {-Pitch::HALF_WIDTH, HEIGHT, 20}},
      {"CPU end beside the mouth",
       {Pitch::GOAL_HALF_WIDTH + 3, HEIGHT, 0},
       {0, 0, 1},
       {Pitch::GOAL_HALF_WIDTH + 3, HEIGHT, Pitch::HALF_LENGTH}},
      {"user end beside the mouth",
       {-(Pitch::GOAL_HALF_WIDTH + 3), HEIGHT, 0},
       {0, 0, -1},
       {-(Pitch::GOAL_HALF_WIDTH + 3), HEIGHT, -Pitch::HALF_LENGTH}},
      {"rounded corner", {cx, HEIGHT, cz}, {1, 0, 1}, {cx + diagonal, HEIGHT, cz + diagonal}},
      {"left post",
       {-(Pitch::GOAL_HALF_WIDTH - 0.05f), 1, Pitch::HALF_LENGTH + 1},
       {-1, 0, 0},
       {-Pitch::GOAL_HALF_WIDTH, 1, Pitch::HALF_LENGTH + 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    vb::RaycastHit hit;
    // An assertion rather than an expectation, because the next check reads hit.entity, which a
    // miss leaves unfilled.
    ASSERT_TRUE(Hit(row.from, row.direction, hit));
    EXPECT_LT(vb::Vec3::Distance(hit.point, row.want), 0.15f) << hit.point << " on " << hit.entity->name();
  }
}

TEST_F(ArenaGeometry, GoalsNetsBallAndTheOutOfArenaBoundsAgreeWithTheRecord) {
  ASSERT_NE(parts.cpuNet, nullptr);
  ASSERT_NE(parts.userNet, nullptr);
  EXPECT_EQ(parts.cpuNet->position(), vb::Vec3(0, 0, Pitch::NET_Z));
  EXPECT_EQ(parts.userNet->position(), vb::Vec3(0, 0, -Pitch::NET_Z));
  EXPECT_EQ(ballBuiltAt, Pitch::CENTRE_SPOT);
  for (const float side : {1.0f, -1.0f}) {
    SCOPED_TRACE(side);
    vb::RaycastHit trigger;
    // With triggers included, the nearest hit must be the goal's trigger; the same ray without
    // them goes on to the solid back of the net.
    ASSERT_TRUE(Hit({0, 2, 0}, {0, 0, side}, trigger, true));
    EXPECT_EQ(trigger.entity->tag(), side > 0 ? "CpuGoal" : "UserGoal");
    EXPECT_GT(std::fabs(trigger.point.z), Pitch::HALF_LENGTH) << "a goal counts only behind the line";
    vb::RaycastHit back;
    ASSERT_TRUE(Hit({0, 2, 0}, {0, 0, side}, back));
    EXPECT_LT(std::fabs(back.point.z), Pitch::OUT_Z) << "the back of the net is inside the arena's bounds";
  }
  vb::RaycastHit outside;
  EXPECT_FALSE(Hit({Pitch::OUT_X, 5, 0}, {1, 0, 0}, outside)) << "nothing stands beyond the bounds";
}

} // namespace
