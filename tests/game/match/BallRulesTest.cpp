#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/cars/Car.h"
#include "game/match/Ball.h"
#include "game/match/Gameplay_Driving.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Tovi::Ball;
using Tovi::Car;

TEST(BallGravity, PullsHarderTheHigherTheBallFlies) {
  struct Row {
    float height, scale;
  };
  for (const Row row : {Row{1.5f, 0}, Row{2, 0}, Row{2.01f, 2.7575f}, Row{3, 3.5f}, Row{5, 5}, Row{8, 5}})
    EXPECT_NEAR(Ball::ExtraGravityScale(row.height), row.scale, 1e-4f) << row.height;
}

/// A ball without gravity or drag, and cars without bodies, in a physics world; the director holds the nets.
struct BallScene {
  vb::PhysicsWorld physics;
  vb::World world;
  Ball* ball = nullptr;
  Tovi::Gameplay_Driving* director = nullptr;

  BallScene() {
    world.AddSystem(physics);
    vb::Entity& entity = vb::Entity::Create("Ball");
    entity.AddComponent<vb::SphereCollider>().SetRadius(2.2f);
    vb::RigidBody& body = entity.AddComponent<vb::RigidBody>();
    body.SetMass(3);
    body.SetUseGravity(false);
    body.SetDrag(0);
    ball = &entity.AddComponent<Ball>();
    ball->_assistChance_User = ball->_assistChance_Teammate = ball->_assistChance_CpuTeam = 0;
    vb::BuildBatch batch; // the director's fields are set before it wakes
    director = &vb::Entity::Create("Gameplay").AddComponent<Tovi::Gameplay_Driving>();
    director->_cpuNet = Spot("Cpu Net", {0, 0, 55});
    director->_userNet = Spot("User Net", {0, 0, -55});
  }
  ~BallScene() { world.RemoveSystem(physics); }
  static vb::Transform& Spot(const char* name, const vb::Vec3& at) {
    vb::Entity& e = vb::Entity::Create(name);
    e.transform().SetPosition(at);
    return e.transform();
  }
  Car& MakeCar(float attackDir, const vb::Vec3& at, float yaw, bool human = false) {
    vb::Entity& e = vb::Entity::Create("Car");
    e.transform().SetPosition(at);
    e.transform().SetEulerAngles({0, yaw, 0});
    Car& car = e.AddComponent<Car>();
    car.SetEnabled(false);
    car.SetAttackDir(attackDir);
    car._isHuman = human;
    return car;
  }
  void Place(const vb::Vec3& at, const vb::Vec3& velocity) {
    ball->body()->SetPosition(at);
    ball->transform().SetPosition(at);
    ball->body()->SetVelocity(velocity);
  }
  /// The ball's change of velocity over one physics step after `car` lets go of it.
  vb::Vec3 ShoveOf(Car& car) {
    const vb::Vec3 before = ball->body()->velocity();
    ball->OnCarLetGo(car);
    world.RunFrame(0.02);
    return ball->body()->velocity() - before;
  }
};

TEST(BallShove, FollowsTheSideAndTheDirectionOfTheRelease) {
  constexpr float STEP_PER_MASS = 0.02f / 3; // a force's change of velocity over one step, per unit
  struct Row {
    const char* what;
    float attackDir, yaw;
    vb::Vec3 at, velocity, change; ///< expected change, y aside
    bool lifted;                   ///< the front shove adds upward
  };
  const Row rows[] = {
      {"cpu car, ball off its nose", -1, 0, {0, 2, 0}, {0, 0, 10}, {0, 0, 100 * STEP_PER_MASS}, true},
      {"cpu car, ball off its side", -1, 0, {0, 2, 0}, {10, 0, 0}, {10 * STEP_PER_MASS, 0, 0}, false},
      {"user team, towards the cpu goal", 1, 0, {0, 2, 0}, {0, 0, 10}, {0, 0, 100 * STEP_PER_MASS}, true},
      {"user team, towards its own goal", 1, 180, {0, 2, 0}, {0, 0, -10}, {0, 0, 0}, false},
      {"by the side wall: the sideways part rises",
       -1,
       90,
       {30, 2, 0},
       {1, 0, 10},
       {10 * STEP_PER_MASS, 0, 10 * STEP_PER_MASS},
       false},
  };
  vb::Random::InitState(3);
  for (const Row& row : rows) {
    BallScene scene;
    Car& car = scene.MakeCar(row.attackDir, {row.at.x, 0, row.at.z - 3}, row.yaw);
    scene.Place(row.at, row.velocity);
    const vb::Vec3 change = scene.ShoveOf(car);
    EXPECT_NEAR(change.x, row.change.x, 1e-3f) << row.what;
    EXPECT_NEAR(change.z, row.change.z, 1e-3f) << row.what;
    if (row.lifted) {
      EXPECT_GE(change.y, 0.5f * STEP_PER_MASS - 1e-4f) << row.what;
      EXPECT_LE(change.y, 3 * STEP_PER_MASS + 1e-4f) << row.what;
    } else {
      EXPECT_NEAR(change.y, 0, 1e-4f) << row.what;
    }
  }
}

TEST(BallAssist, StraightensOnlyABallAlreadyHeadingRoughlyThere) {
  vb::Random::InitState(4);
  {
    SCOPED_TRACE("a teammate's release in attack is passed to the player nearer the goal");
    BallScene scene;
    scene.ball->_assistChance_Teammate = 1;
    Car& user = scene.MakeCar(1, {3, 0, 40}, 0, true);
    scene.director->_userCar = user;
    Car& mate = scene.MakeCar(1, {0, 0, 15}, 90);
    scene.Place({0, 2, 20}, {1, 0, 10});
    scene.ball->OnCarLetGo(mate);
    // Towards 2 units in front of the player's car, at the same speed (the ball had no vertical speed).
    const vb::Vec3 expected = (vb::Vec3{3, 0, 42} - vb::Vec3{0, 2, 20}).normalized() * std::sqrt(101.0f);
    EXPECT_LT((scene.ball->body()->velocity() - expected).magnitude(), 1e-3f);
  }
  {
    SCOPED_TRACE("no chance, no assist");
    BallScene scene;
    Car& cpu = scene.MakeCar(-1, {0, 0, -15}, 90);
    scene.Place({0, 2, -20}, {1, 0, -10});
    scene.ball->OnCarLetGo(cpu);
    EXPECT_EQ(scene.ball->body()->velocity(), vb::Vec3(1, 0, -10));
  }
  {
    SCOPED_TRACE("not deep in the attacking half and no pass: the target is invalid");
    BallScene scene;
    scene.ball->_assistChance_CpuTeam = 1;
    Car& cpu = scene.MakeCar(-1, {0, 0, -5}, 90);
    scene.Place({0, 2, -10}, {1, 0, -10});
    scene.ball->OnCarLetGo(cpu);
    EXPECT_EQ(scene.ball->body()->velocity(), vb::Vec3(1, 0, -10));
  }
  {
    SCOPED_TRACE("a ball heading away from the target is left alone");
    BallScene scene;
    EXPECT_FALSE(scene.ball->TryAssistToTarget({0, 0, -55}));
    scene.Place({0, 2, 0}, {0, 0, 10});
    EXPECT_FALSE(scene.ball->TryAssistToTarget({0, 0, -55}));
    EXPECT_TRUE(scene.ball->TryAssistToTarget({5, 2, 55}));
  }
}

} // namespace
