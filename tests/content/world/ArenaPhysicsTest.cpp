#include "content/cars/CarDesigns.h"
#include "content/cars/CarFactory.h"
#include "content/match/ArenaBuilder.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/cars/Car.h"
#include "game/shell/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using ArenaBuilder::HALF_LENGTH;
using ArenaBuilder::HALF_WIDTH;

constexpr float BALL_RADIUS = 2.2f;
constexpr double STEP = 0.02;

/// Remembers the tags of the triggers the ball entered.
class TriggerProbe : public vb::Component, public vb::ContactListener {
public:
  std::vector<std::string> tags;

protected:
  void OnTriggerEnter(vb::Collider& other) override { tags.push_back(other.entity().tag()); }
};

/// The arena as the game builds it, and a ball like the game's: big, bouncy, a little drag.
class ArenaPhysics : public ::testing::Test {
protected:
  void SetUp() override {
    world.AddSystem(physics);
    ArenaBuilder::Build();
    vb::Entity& entity = vb::Entity::Create("Ball");
    entity.AddComponent<vb::SphereCollider>().SetRadius(BALL_RADIUS);
    auto surface = std::make_shared<vb::PhysicsMaterial>();
    surface->bounciness = 0.6f;
    entity.GetComponent<vb::SphereCollider>()->SetMaterial(surface);
    ball = &entity.AddComponent<vb::RigidBody>();
    ball->SetMass(1);
    ball->SetDrag(0.15f);
    ball->SetAngularDrag(0.3f);
    probe = &entity.AddComponent<TriggerProbe>();
    world.RunFrame(STEP);
  }

  void Throw(const vb::Vec3& from, const vb::Vec3& velocity) {
    ball->SetPosition(from);
    ball->SetVelocity(velocity);
  }

  /// How far the ball's centre is from the nearest board (rounded corners included).
  static float Clearance(const vb::Vec3& p) {
    const float x = std::fabs(p.x), z = std::fabs(p.z);
    float clear = std::min(HALF_WIDTH - x, HALF_LENGTH - z);
    const float cx = HALF_WIDTH - ArenaBuilder::CORNER_RADIUS, cz = HALF_LENGTH - ArenaBuilder::CORNER_RADIUS;
    if (x > cx && z > cz) clear = std::min(clear, ArenaBuilder::CORNER_RADIUS - std::hypot(x - cx, z - cz));
    return clear;
  }

  /// True while the ball is on the pitch or inside one of the goals.
  static bool InArena(const vb::Vec3& p) {
    const bool inGoalMouth =
        std::fabs(p.x) < ArenaBuilder::GOAL_HALF_WIDTH && std::fabs(p.z) < HALF_LENGTH + ArenaBuilder::GOAL_DEPTH;
    return p.y > 0 && p.y < ArenaBuilder::CEILING_HEIGHT &&
           ((std::fabs(p.x) < HALF_WIDTH && std::fabs(p.z) < HALF_LENGTH) || inGoalMouth);
  }

  vb::PhysicsWorld physics;
  vb::World world;
  vb::RigidBody* ball = nullptr;
  TriggerProbe* probe = nullptr;
};

struct CornerThrow {
  const char* name;
  float sx, sz;  ///< which corner
  vb::Vec3 from; ///< start, mirrored into the corner's quarter
  float speed;
  float lift; ///< upward speed
};

// Straight in along the diagonal, grazing along a side board, lobbed high, and rolled in slowly
// (the sloped foot must send even a slow ball back into play).
const CornerThrow CORNER_THROWS[] = {
    {"diagonal fast", 1, 1, {0, BALL_RADIUS, 0}, 45, 0},  {"diagonal fast", -1, 1, {0, BALL_RADIUS, 0}, 45, 0},
    {"diagonal fast", 1, -1, {0, BALL_RADIUS, 0}, 45, 0}, {"diagonal fast", -1, -1, {0, BALL_RADIUS, 0}, 45, 0},
    {"along board", 1, 1, {26, BALL_RADIUS, 10}, 40, 0},  {"along board", -1, -1, {26, BALL_RADIUS, 10}, 40, 0},
    {"lobbed", 1, -1, {10, BALL_RADIUS, 20}, 35, 18},     {"lobbed", -1, 1, {10, BALL_RADIUS, 20}, 35, 18},
    {"rolled slowly", 1, 1, {18, BALL_RADIUS, 40}, 7, 0}, {"rolled slowly", -1, -1, {18, BALL_RADIUS, 40}, 7, 0},
};

TEST_F(ArenaPhysics, BallThrownIntoACornerComesBackOutAndStaysIn) {
  for (const CornerThrow& row : CORNER_THROWS) {
    SCOPED_TRACE(std::string(row.name) + " corner " + std::to_string(row.sx) + "," + std::to_string(row.sz));
    const vb::Vec3 corner{row.sx * HALF_WIDTH, BALL_RADIUS, row.sz * HALF_LENGTH};
    const vb::Vec3 from{row.sx * row.from.x, row.from.y, row.sz * row.from.z};
    vb::Vec3 aim = corner - from;
    aim.y = 0;
    Throw(from, aim.normalized() * row.speed + vb::Vec3(0, row.lift, 0));
    float nearest = 1e9f; // ground distance to the corner of the pitch's rectangle
    bool reachedCorner = false, cameBack = false, stayedIn = true;
    for (int step = 0; step < 800 && !cameBack; ++step) {
      world.RunFrame(STEP);
      const vb::Vec3 p = ball->position();
      stayedIn = stayedIn && InArena(p);
      const float d = MathUtil::Distance_XZ(p, corner);
      nearest = std::min(nearest, d);
      reachedCorner = reachedCorner || d < 10;
      // Out of the corner and off the boards' sloped foot.
      cameBack = reachedCorner && Clearance(p) > 6;
    }
    EXPECT_TRUE(reachedCorner) << "nearest " << nearest;
    EXPECT_TRUE(cameBack) << "ball rests at " << ball->position() << " v " << ball->velocity() << " w " << ball->angularVelocity()
                          << " sleeping " << ball->IsSleeping();
    EXPECT_TRUE(stayedIn) << ball->position();
  }
}

// A car, which floats at its ride height, drives at the boards: it crosses their sloped foot (made for the
// ball) and stops at the board itself, also in a corner where a car going round a resting ball heads.
TEST_F(ArenaPhysics, ACarDrivenAtTheBoardsCrossesTheirFootUpToTheBoard) {
  struct Run {
    const char* name;
    vb::Vec3 from;
    vb::Vec3 heading;
  };
  const Run runs[] = {
      {"corner, round a ball at rest", {22.8f, 0, 49.5f}, {0.52f, 0, 0.85f}},
      {"end board", {15, 0, 44}, {0, 0, 1}},
      {"side board", {-20, 0, 10}, {-1, 0, 0}},
  };
  ball->SetPosition({0, BALL_RADIUS, 0});
  Tovi::Car& car = CarFactory::Build(CarDesigns::All().front(), {0, 0, 0}, vb::Quat::identity());
  vb::RigidBody& body = *car.body();
  const float halfLength = CarDesigns::All().front().frame.size.z * 0.5f;
  for (const Run& run : runs) {
    SCOPED_TRACE(run.name);
    body.SetPosition(run.from);
    body.SetRotation(vb::Quat::LookRotation(run.heading));
    for (int step = 0; step < 150; ++step) {
      body.SetVelocity(run.heading * 12);
      world.RunFrame(STEP);
    }
    EXPECT_LT(Clearance(body.position()), halfLength + 1) << "the car stopped at " << body.position();
  }
}

TEST_F(ArenaPhysics, ShotsAtTheGoalMouthsHitTheirTriggers) {
  struct Shot {
    float side;
    vb::Vec3 from, velocity;
    const char* tag;
  };
  const Shot shots[] = {{1, {0, BALL_RADIUS, 35}, {0, 0, 30}, "CpuGoal"},
                        {-1, {0, BALL_RADIUS, -35}, {0, 0, -30}, "UserGoal"},
                        {1, {-12, BALL_RADIUS, 38}, {11, 1, 25}, "CpuGoal"},
                        {-1, {12, 4, -38}, {-11, 2, -25}, "UserGoal"}};
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.tag);
    probe->tags.clear();
    Throw(shot.from, shot.velocity);
    for (int step = 0; step < 150 && probe->tags.empty(); ++step) world.RunFrame(STEP);
    ASSERT_EQ(probe->tags, std::vector<std::string>{shot.tag});
    EXPECT_GT(shot.side * ball->position().z, HALF_LENGTH) << "counted only behind the line";
  }
}

TEST_F(ArenaPhysics, ShotsWideOfTheMouthOrOverTheBarBounceBackIntoPlay) {
  const vb::Vec3 shots[][2] = {
      {{14, BALL_RADIUS, 35}, {0, 0, 35}}, {{0, BALL_RADIUS, -30}, {0, 25, -30}}, {{-20, BALL_RADIUS, 40}, {0, 0, 40}}};
  for (const auto& shot : shots) {
    Throw(shot[0], shot[1]);
    bool stayedIn = true;
    for (int step = 0; step < 250; ++step) {
      world.RunFrame(STEP);
      stayedIn = stayedIn && InArena(ball->position()) && std::fabs(ball->position().z) < HALF_LENGTH + 0.5f;
    }
    EXPECT_TRUE(stayedIn) << shot[0];
    EXPECT_TRUE(probe->tags.empty());
  }
}

} // namespace
