#include "PhysicsScene.h"

#include "engine/physics/Physics.h"

#include <cmath>
#include <memory>

namespace vb::test {
namespace {

using Bodies = PhysicsScene;

// A floating car is rammed off-centre by another car, hit on a corner by a falling ball and driven into a
// wall at an angle; its height and tilt must not move at all, its heading may.
TEST_F(Bodies, LocksHoldUnderCollisions) {
  RigidBody& car = Car("car", {0, 0.5f, 0});
  car.SetRotation(Quat::Euler(0, 20, 0));
  RigidBody& rammer = Car("rammer", {-6, 0.5f, 1.5f});
  rammer.SetVelocity({8, 0, 0});
  RigidBody& ball = Ball("ball", {0.8f, 4, 1.8f}, 0.7f, true);
  StaticBox("wall", {0, 0.5f, 9}, {20, 3, 1});
  Step(20);
  car.SetVelocity({1, 0, 6});
  car.SetAngularVelocity({3, 2, -3});
  for (int i = 0; i < 120; ++i) {
    car.AddForceAtPosition({0, 50, 10}, car.position() + Vec3(1, 0.5f, 2), ForceMode::Force);
    Step();
    ASSERT_EQ(car.position().y, 0.5f) << "step " << i;
    ASSERT_EQ(car.transform().position().y, 0.5f);
    const Vec3 up = car.rotation() * Vec3::up();
    ASSERT_NEAR(up.y, 1, 1e-6f) << "step " << i;
    ASSERT_EQ(car.angularVelocity().x, 0);
    ASSERT_EQ(car.angularVelocity().z, 0);
  }
  EXPECT_GT(Quat::Angle(car.rotation(), Quat::Euler(0, 20, 0)), 5) << "the heading is free";
  EXPECT_LT(ball.position().y, 4) << "the ball fell onto the scene";
}

TEST_F(Bodies, EachLockHoldsItsAxis) {
  using C = RigidBodyConstraints;
  struct Row {
    const char* label;
    C constraints;
    Vec3 lockedPosition; ///< 1 where the position may not change
    bool rotationLocked;
  };
  const std::vector<Row> rows = {
      {"x", C::FreezePositionX, {1, 0, 0}, false},
      {"z", C::FreezePositionZ, {0, 0, 1}, false},
      {"all positions", C::FreezePosition, {1, 1, 1}, false},
      {"all rotations", C::FreezeRotation, {0, 0, 0}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    const Vec3 start(20.0f * static_cast<float>(&row - rows.data()), 3, 0);
    RigidBody& body = BoxBody(row.label, start, {1, 1, 1}, true);
    body.SetConstraints(row.constraints);
    Ball("hammer", start + Vec3(0.3f, 3, 0.2f), 0.5f, true).SetVelocity({0, -10, 0});
    Step();
    body.AddForceAtPosition({40, 20, -30}, start + Vec3(0.5f, 0.5f, 0.5f), ForceMode::Impulse);
    Step(40);
    const Vec3 moved = body.position() - start;
    for (int axis = 0; axis < 3; ++axis)
      if (row.lockedPosition[axis] == 1)
        EXPECT_EQ(moved[axis], 0) << "axis " << axis;
      else
        EXPECT_GT(std::fabs(moved[axis]), 0.01f) << "axis " << axis;
    EXPECT_EQ(body.rotation() == Quat::identity(), row.rotationLocked);
  }
}

// Bullet's solver adds a torque's turn unmasked; a tilted box must still not turn about the locked world axis.
TEST_F(Bodies, ASingleRotationLockHoldsWhateverTheBodysTilt) {
  RigidBody& box = BoxBody("box", {0, 0, 0}, {1, 2, 3});
  box.SetRotation(Quat::Euler(20, 35, 50));
  box.SetConstraints(RigidBodyConstraints::FreezeRotationX);
  Ball("hammer", {0.4f, 3, 0.3f}, 0.5f).SetVelocity({0, -10, 0});
  Step();
  for (int i = 0; i < 50; ++i) {
    box.AddTorque({3, 5, 7});
    Step();
    ASSERT_EQ(box.angularVelocity().x, 0) << "step " << i;
  }
  EXPECT_GT(std::fabs(box.angularVelocity().y), 0.1f);
  EXPECT_GT(std::fabs(box.angularVelocity().z), 0.1f);
}

TEST_F(Bodies, SleepHoldsABodyUntilSomethingWakesIt) {
  enum class Wake { WakeUp, Force, Velocity, Collision };
  struct Row {
    const char* label;
    Wake wake;
  };
  const std::vector<Row> rows = {
      {"wake up", Wake::WakeUp}, {"a force", Wake::Force}, {"a velocity", Wake::Velocity}, {"a collision", Wake::Collision}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    const float x = 10.0f * static_cast<float>(&row - rows.data());
    RigidBody& body = Ball("sleeper", {x, 5, 0}, 0.5f, true);
    RigidBody& striker = Ball("striker", {x - 5, 5, 0}, 0.5f);
    Step();
    body.SetVelocity({1, 1, 1});
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_EQ(body.velocity(), Vec3::zero());
    const Vec3 restingAt = body.position();
    Step(30);
    EXPECT_EQ(body.position(), restingAt) << "a resting body does not fall";
    EXPECT_TRUE(body.IsSleeping());

    switch (row.wake) {
    case Wake::WakeUp:
      body.WakeUp();
      break;
    case Wake::Force:
      body.AddForce({0, 0, 1});
      break;
    case Wake::Velocity:
      body.SetVelocity({0, 0, 1});
      break;
    case Wake::Collision:
      striker.SetVelocity({10, 0, 0});
      break;
    }
    Step(30);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_LT(body.position().y, restingAt.y);
    Destroy(body.entity());
    Destroy(striker.entity());
  }
}

TEST_F(Bodies, ARestingBodyFallsAsleepAndAPlacedOneStaysWhereItWasPut) {
  StaticBox("floor", {0, -0.5f, 0}, {20, 1, 20});
  RigidBody& ball = Ball("ball", {0, 1, 0}, 0.5f, true);
  Step(200);
  EXPECT_TRUE(ball.IsSleeping()) << "still for long enough";

  // The faceoff order: switch the ball off and on, place it, stop it, put it to sleep.
  ball.entity().SetActive(false);
  Step();
  ball.entity().SetActive(true);
  ball.transform().SetPosition({0, 2, 0});
  ball.SetPosition({0, 2, 0});
  ball.SetVelocity(Vec3::zero());
  ball.Sleep();
  Step(50);
  EXPECT_EQ(ball.position(), Vec3(0, 2, 0));
  EXPECT_EQ(ball.transform().position(), Vec3(0, 2, 0));
  ball.WakeUp();
  ball.AddForce({5, 0, 0}, ForceMode::VelocityChange);
  Step(50);
  EXPECT_NEAR(ball.position().y, 0.5f, 0.05f);
  EXPECT_GT(ball.position().x, 2);
}

TEST_F(Bodies, TransformsFollowTheSimulationAndMovedTransformsTeleport) {
  RigidBody& ball = Ball("ball", {0, 10, 0}, 0.5f, true);
  Step(10);
  EXPECT_LT(ball.transform().position().y, 10);
  EXPECT_EQ(ball.transform().position(), ball.position());
  const Vec3 velocity = ball.velocity();

  ball.transform().SetPosition({3, 20, 0});
  Step();
  EXPECT_NEAR(ball.position().x, 3, 1e-5f);
  EXPECT_NEAR(ball.position().y, 20 + (velocity.y - 9.81f * 0.02f) * 0.02f, 1e-4f) << "teleported, velocity kept";
}

TEST_F(Bodies, KinematicBodiesFollowGameCodeAndPushDynamicOnes) {
  RigidBody& pusher = BoxBody("pusher", {0, 0, 0}, {1, 2, 2});
  pusher.SetIsKinematic(true);
  RigidBody& box = BoxBody("box", {2, 0, 0}, {1, 1, 1});
  Step();
  for (int i = 1; i <= 50; ++i) {
    pusher.MovePosition({0.1f * static_cast<float>(i), 0, 0});
    Step();
  }
  EXPECT_NEAR(pusher.position().x, 5, 1e-5f);
  EXPECT_NEAR(pusher.velocity().x, 5, 1e-3f) << "derived from the moves";
  EXPECT_GT(box.position().x, 5.4f) << "pushed ahead of the pusher";
}

TEST_F(Bodies, DisabledBodiesLeaveTheSimulationAndComeBack) {
  RigidBody& ball = Ball("ball", {0, 10, 0}, 0.5f, true);
  Step(5);
  const float height = ball.position().y;
  ball.SetEnabled(false);
  Step(20);
  EXPECT_EQ(ball.transform().position().y, height);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Ray({0, 20, 0}, Vec3::down()), 100, hit)) << "its collider left with it";
  ball.SetEnabled(true);
  Step(5);
  EXPECT_LT(ball.position().y, height);
}

TEST_F(Bodies, CollidersOnChildrenJoinTheNearestBody) {
  Entity& car = Entity::Create("car");
  car.transform().SetPosition({0, 10, 0});
  RigidBody& body = car.AddComponent<RigidBody>();
  Entity& nose = Entity::Create("nose", &car.transform());
  nose.transform().SetLocalPosition({0, 0, 2});
  nose.AddComponent<SphereCollider>();
  Entity& tail = Entity::Create("tail", &car.transform());
  tail.transform().SetLocalPosition({0, 0, -2});
  tail.AddComponent<BoxCollider>();
  StaticBox("ledge", {0, 5, -2}, {1.5f, 1, 1.5f}); // under the tail only
  Record(car);
  Record(nose);
  Record(tail);
  Step(10);
  EXPECT_EQ(nose.GetComponent<Collider>()->attachedRigidbody(), &body);
  EXPECT_EQ(tail.GetComponent<Collider>()->attachedRigidbody(), &body);
  EXPECT_LT(nose.transform().position().y, 10) << "the children move with the body";
  EXPECT_NEAR(nose.transform().position().z, 2, 1e-4f);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 20, -2}, Vec3::down()), 100, hit));
  EXPECT_EQ(hit.entity, &tail);

  ASSERT_TRUE(StepUntilHeard("tail", 60));
  EXPECT_EQ(log.Of("tail").front().other, "ledge");
  EXPECT_EQ(log.Of("car").front().other, "ledge") << "the body's entity hears its children's contacts";
  EXPECT_TRUE(log.Of("nose").empty()) << "the nose touches nothing";

  Destroy(body);
  Step();
  const float height = nose.transform().position().y;
  Step(10);
  EXPECT_EQ(nose.transform().position().y, height);
  EXPECT_EQ(nose.GetComponent<Collider>()->attachedRigidbody(), nullptr) << "without the body they are static";
  EXPECT_TRUE(Physics::Raycast(Ray({0, 20, 2}, Vec3::down()), 100, hit));
}

TEST_F(Bodies, ACopiedBodySimulatesOnItsOwn) {
  RigidBody& original = Ball("ball", {0, 10, 0}, 0.5f, true);
  Step(5);
  Entity& copy = Entity::CopyTree(original.entity(), nullptr);
  copy.transform().SetPosition({5, 10, 0});
  RigidBody& copiedBody = *copy.GetComponent<RigidBody>();
  Step(5);
  EXPECT_EQ(copy.GetComponent<Collider>()->attachedRigidbody(), &copiedBody);
  EXPECT_EQ(original.entity().GetComponent<Collider>()->attachedRigidbody(), &original);
  EXPECT_NEAR(copiedBody.position().x, 5, 1e-5f);
  EXPECT_LT(copiedBody.position().y, 10) << "it falls from where it was put";
  EXPECT_NEAR(original.position().x, 0, 1e-5f);
  EXPECT_LT(original.position().y, copiedBody.position().y) << "the original kept falling from its own start";
}

TEST(PhysicsWorldLifetime, MayEndBeforeTheWorld) {
  World world;
  auto physics = std::make_unique<PhysicsWorld>();
  world.AddSystem(*physics);
  Entity& ball = Entity::Create("ball");
  ball.AddComponent<SphereCollider>();
  ball.AddComponent<RigidBody>();
  world.RunFrame(0.02);
  world.RemoveSystem(*physics);
  physics.reset();
  EXPECT_EQ(PhysicsWorld::Current(), nullptr);
  ball.SetActive(false);
  ball.SetActive(true);
  world.RunFrame(0.02);
}

} // namespace
} // namespace vb::test
