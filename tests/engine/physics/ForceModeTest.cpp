#include "PhysicsScene.h"

#include "engine/physics/Physics.h"

namespace vb::test {
namespace {

constexpr float STEP = 0.02f;

using ForceModes = PhysicsScene;

// A ball of mass 2 and radius 0.5 (inertia 2/5 m r^2 = 0.2), floating free, pushed once before a step.
TEST_F(ForceModes, EachModeMatchesTheArithmeticOverOneStep) {
  enum class Push { Force, Torque, AtPoint };
  struct Row {
    const char* label;
    Push push;
    ForceMode mode;
    Vec3 vector;
    Vec3 linearAfterStep;
    Vec3 angularAfterStep;
    bool instant; // the velocity changes before the step
  };
  const Vec3 none;
  const std::vector<Row> rows = {
      {"force: F/m*dt", Push::Force, ForceMode::Force, {10, 0, 0}, {10.0f / 2 * STEP, 0, 0}, none, false},
      {"acceleration: a*dt", Push::Force, ForceMode::Acceleration, {10, 0, 0}, {10.0f * STEP, 0, 0}, none, false},
      {"impulse: J/m", Push::Force, ForceMode::Impulse, {0, 4, 0}, {0, 2, 0}, none, true},
      {"velocity change: dv", Push::Force, ForceMode::VelocityChange, {0, 0, -3}, {0, 0, -3}, none, true},
      {"torque: T/I*dt", Push::Torque, ForceMode::Force, {0, 1, 0}, none, {0, 1.0f / 0.2f * STEP, 0}, false},
      {"angular acceleration: a*dt", Push::Torque, ForceMode::Acceleration, {0, 0, 5}, none, {0, 0, 5 * STEP}, false},
      {"angular impulse: L/I", Push::Torque, ForceMode::Impulse, {0.4f, 0, 0}, none, {2, 0, 0}, true},
      {"angular velocity change: dw", Push::Torque, ForceMode::VelocityChange, {0, 3, 0}, none, {0, 3, 0}, true},
      // (0.5, 0, 0) from the centre: the impulse (0, 0, 2) also turns the ball by r x J / I = (0, -1, 0) / 0.2.
      {"impulse at a point", Push::AtPoint, ForceMode::Impulse, {0, 0, 2}, {0, 0, 1}, {0, -5, 0}, true},
      {"force at a point",
       Push::AtPoint,
       ForceMode::Force,
       {0, 0, 2},
       {0, 0, 2.0f / 2 * STEP},
       {0, -1.0f / 0.2f * STEP, 0},
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // Rows stand apart: a destroyed row's ball lingers until the end of the next frame.
    RigidBody& ball = Ball(row.label, {5.0f * static_cast<float>(&row - rows.data()), 10, 0}, 0.5f);
    ball.SetMass(2);
    Step(); // joins the simulation
    switch (row.push) {
    case Push::Force:
      ball.AddForce(row.vector, row.mode);
      break;
    case Push::Torque:
      ball.AddTorque(row.vector, row.mode);
      break;
    case Push::AtPoint:
      ball.AddForceAtPosition(row.vector, ball.position() + Vec3(0.5f, 0, 0), row.mode);
      break;
    }
    EXPECT_EQ(ball.velocity().sqrMagnitude() + ball.angularVelocity().sqrMagnitude() > 0, row.instant);
    Step();
    const Vec3 v = ball.velocity();
    const Vec3 w = ball.angularVelocity();
    EXPECT_NEAR(v.x, row.linearAfterStep.x, 1e-4f);
    EXPECT_NEAR(v.y, row.linearAfterStep.y, 1e-4f);
    EXPECT_NEAR(v.z, row.linearAfterStep.z, 1e-4f);
    EXPECT_NEAR(w.x, row.angularAfterStep.x, 1e-4f);
    EXPECT_NEAR(w.y, row.angularAfterStep.y, 1e-4f);
    EXPECT_NEAR(w.z, row.angularAfterStep.z, 1e-4f);
    Step();
    EXPECT_NEAR((ball.velocity() - v).magnitude(), 0, 1e-4f) << "a push acts in one step only";
    Destroy(ball.entity());
  }
}

TEST_F(ForceModes, AccelerationIgnoresMassAndForceDoesNot) {
  RigidBody& light = Ball("light", {0, 0, 0}, 0.5f);
  RigidBody& heavy = Ball("heavy", {5, 0, 0}, 0.5f);
  heavy.SetMass(8);
  Step();
  for (RigidBody* body : {&light, &heavy}) {
    body->AddForce({0, 0, 1}, ForceMode::Acceleration);
    body->AddForce({1, 0, 0}, ForceMode::Force);
  }
  Step();
  EXPECT_NEAR(light.velocity().z, heavy.velocity().z, 1e-6f);
  EXPECT_NEAR(light.velocity().x, 8 * heavy.velocity().x, 1e-6f);
}

TEST_F(ForceModes, RelativeForceUsesTheBodysAxes) {
  RigidBody& body = BoxBody("turned", {0, 0, 0}, {1, 1, 1});
  body.SetRotation(Quat::Euler(0, 90, 0)); // its forward is world +x
  Step();
  body.AddRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
  EXPECT_NEAR(body.velocity().x, 1, 1e-5f);
  EXPECT_NEAR(body.velocity().z, 0, 1e-5f);
}

TEST_F(ForceModes, GravityDragAndTheAngularLimitOverOneStep) {
  struct Row {
    const char* label;
    bool gravity;
    float drag, angularDrag, maxAngular;
    Vec3 velocity, angular;
    Vec3 velocityAfter, angularAfter;
  };
  const std::vector<Row> rows = {
      {"gravity", true, 0, 0, 7, {}, {}, {0, -9.81f * STEP, 0}, {}},
      {"drag divides by 1 + drag*dt", false, 1, 0, 7, {10, 0, 0}, {}, {10 / (1 + STEP), 0, 0}, {}},
      {"angular drag", false, 0, 2, 7, {}, {0, 4, 0}, {}, {0, 4 / (1 + 2 * STEP), 0}},
      {"angular speed is capped", false, 0, 0, 3, {}, {0, 0, 10}, {}, {0, 0, 3}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    RigidBody& ball = Ball(row.label, {5.0f * static_cast<float>(&row - rows.data()), 10, 0}, 0.5f, row.gravity);
    ball.SetDrag(row.drag);
    ball.SetAngularDrag(row.angularDrag);
    ball.SetMaxAngularVelocity(row.maxAngular);
    Step();
    ball.SetVelocity(row.velocity);
    ball.SetAngularVelocity(row.angular);
    Step();
    EXPECT_NEAR((ball.velocity() - row.velocityAfter).magnitude(), 0, 1e-4f) << ball.velocity();
    EXPECT_NEAR((ball.angularVelocity() - row.angularAfter).magnitude(), 0, 1e-4f) << ball.angularVelocity();
    Destroy(ball.entity());
  }
}

TEST_F(ForceModes, GravityCanBeChangedWhileBodiesRest) {
  RigidBody& resting = Ball("resting", {0, 10, 0}, 0.5f, true);
  Step();
  resting.Sleep();
  Physics::SetGravity({0, 0, 5});
  EXPECT_EQ(Physics::gravity(), Vec3(0, 0, 5));
  resting.WakeUp();
  Step();
  EXPECT_NEAR(resting.velocity().z, 5 * STEP, 1e-5f);
  EXPECT_NEAR(resting.velocity().y, 0, 1e-6f);
}

TEST_F(ForceModes, KinematicAndDisabledBodiesIgnoreForces) {
  RigidBody& kinematic = Ball("kinematic", {0, 0, 0}, 0.5f);
  kinematic.SetIsKinematic(true);
  RigidBody& disabled = Ball("disabled", {5, 0, 0}, 0.5f);
  disabled.SetEnabled(false);
  Step();
  for (RigidBody* body : {&kinematic, &disabled}) body->AddForce({0, 100, 0}, ForceMode::VelocityChange);
  Step();
  EXPECT_EQ(kinematic.transform().position(), Vec3(0, 0, 0));
  EXPECT_EQ(disabled.transform().position(), Vec3(5, 0, 0));
  disabled.SetEnabled(true);
  Step();
  EXPECT_EQ(disabled.velocity(), Vec3(0, 0, 0)) << "nothing was stored up while it was out";
}

} // namespace
} // namespace vb::test
