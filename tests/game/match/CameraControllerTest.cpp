/*
 * Drives a CameraController through real frames and checks where its look target goes, how the
 * camera turns to it and what counts as on screen. The fixture moves a followed body by setting
 * its velocity or position, and the controller places the target ahead of that body, clamped to
 * bounds derived from two corner markers. Tests read the results after Run has stepped the world
 * in fixed frames. A tween suspends the following for a while, which one test checks on both sides
 * of its end.
 */
#include "game/match/CameraController.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace {

constexpr double FRAME = 0.02;

/// A camera high behind the pitch watching a followed body, bounded by the pitch corners.
class FollowCamera : public ::testing::Test {
protected:
  void SetUp() override {
    world.AddSystem(physics);
    // Without gravity, and with drag set to 0 below, the body keeps the velocity a test gives it,
    // so the lead depends on that speed alone.
    physics.SetGravity(vb::Vec3::zero());
    vb::Entity& followed = vb::Entity::Create("Car");
    followed.AddComponent<vb::BoxCollider>();
    body = &followed.AddComponent<vb::RigidBody>();
    body->SetDrag(0);
    vb::Entity& look = vb::Entity::Create("Look");
    vb::Entity& min = vb::Entity::Create("Min");
    min.transform().SetPosition({-30, 0, -55});
    vb::Entity& max = vb::Entity::Create("Max");
    max.transform().SetPosition({30, 0, 55});

    vb::Entity& holder = vb::Entity::Create("Camera");
    // The holder stays inactive while its components are wired, so the controller has its target,
    // followed object and both bounds by the time it becomes active.
    holder.SetActive(false);
    holder.transform().SetPosition({0, 30, -40});
    holder.transform().LookAt(vb::Vec3::zero());
    holder.AddComponent<vb::Camera>();
    controller = &holder.AddComponent<CameraController>();
    controller->_target = &look.transform();
    controller->_followObj = &followed;
    controller->_boundMin = &min.transform();
    controller->_boundMax = &max.transform();
    holder.SetActive(true);
  }

  void Run(double seconds) {
    // The small slack absorbs rounding from adding 0.02 repeatedly, so a run does not gain an
    // extra frame: Run(0.02) steps once, since t = 0.02 is no longer below the limit.
    for (double t = 0; t < seconds - 1e-9; t += FRAME) world.RunFrame(FRAME);
  }

  vb::PhysicsWorld physics;
  vb::World world;
  vb::RigidBody* body = nullptr;
  CameraController* controller = nullptr;
};

TEST_F(FollowCamera, MeasuresTheViewAndKeepsTheOriginInsideItsBounds) {
  const vb::Vec3 view = controller->_viewPlaneSize;
  EXPECT_GT(view.x, 1);
  EXPECT_GT(view.z, 1);
  EXPECT_EQ(view.y, 0);
  EXPECT_TRUE(controller->_camBounds.Contains(vb::Vec3::zero()));
  // The bounds are the corner markers pulled inwards by the view size, so the markers at x = 30
  // and z = -55 give 30 - view.x and -55 + view.z.
  EXPECT_NEAR(controller->_camBounds.max().x, 30 - view.x, 1e-3f);
  EXPECT_NEAR(controller->_camBounds.min().z, -55 + view.z, 1e-3f);
}

TEST_F(FollowCamera, LeadSettlesWithSpeedAndShrinksAtRest) {
  const struct {
    const char* name;
    float speed;
    double seconds;
    float lead;
  } rows[] = {{"speed 5 leads by 1", 5, 1.0, 1},
              {"speed 20 leads by the full offset", 20, 1.0, 2},
              {"at rest: back on the car", 0, 0.2, 1},
              {"at rest, later", 0, 0.3, 0}};
  // The rows share one body and one controller, so each starts from the lead the row before left.
  // At rest the lead falls from 2 to 1 within 0.2 s and is gone after another 0.3 s.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    body->SetVelocity(vb::Vec3::forward() * row.speed);
    Run(row.seconds);
    const vb::Vec3 p = body->position();
    EXPECT_NEAR(controller->_targetOffset.z, row.lead, 0.05f);
    // The offset is checked unclamped above, while the target is clamped, so the expected point
    // goes through ClosestPoint too.
    EXPECT_NEAR(controller->target()->position().z, controller->_camBounds.ClosestPoint(p + controller->_targetOffset).z, 1e-3f);
    // The camera turns to its target without moving.
    EXPECT_EQ(controller->transform().position(), vb::Vec3(0, 30, -40));
    // Both vectors have length 1, so a dot product above 0.9999 means they differ by less than
    // about 0.8 degrees.
    EXPECT_GT(
        vb::Vec3::Dot(controller->transform().forward(), (controller->target()->position() - vb::Vec3(0, 30, -40)).normalized()),
        0.9999f);
  }
}

TEST_F(FollowCamera, LookTargetStaysInsideTheBounds) {
  // Far outside on both axes and in opposite directions, so one frame checks the upper x limit and
  // the lower z limit together.
  body->SetPosition({100, 0, -200});
  Run(FRAME);
  EXPECT_NEAR(controller->target()->position().x, controller->_camBounds.max().x, 1e-3f);
  EXPECT_NEAR(controller->target()->position().z, controller->_camBounds.min().z, 1e-3f);
}

TEST_F(FollowCamera, TweenPausesFollowingForItsTime) {
  // One frame first settles the target on the resting body at the origin; the later check for
  // exactly zero relies on this.
  Run(FRAME);
  controller->StartSequence(controller->BeginTween(0.5f));
  body->SetPosition({5, 0, 5});
  // 24 frames stay inside the 0.5 s tween; the two frames of the next run bring the total to 0.52
  // s, past its end.
  Run(0.48);
  EXPECT_TRUE(controller->isTweening());
  EXPECT_EQ(controller->target()->position(), vb::Vec3::zero());
  Run(0.04);
  EXPECT_FALSE(controller->isTweening());
  Run(FRAME);
  EXPECT_EQ(controller->target()->position(), controller->_camBounds.ClosestPoint({5, 0, 5}));
  // Shows that the target really reached the body, since the line above would also hold if the
  // bounds cut z short.
  EXPECT_GT(controller->target()->position().z, 4.9f);
}

TEST_F(FollowCamera, OnScreenIgnoresDepthAndWidensWithTheTolerance) {
  const vb::Transform& cam = controller->transform();
  // Twenty units straight ahead, the base for the side points; the point behind mirrors it and
  // still counts as on screen because depth is ignored.
  const vb::Vec3 ahead = cam.position() + cam.forward() * 20;
  const struct {
    const char* name;
    vb::Vec3 point;
    float tolerance;
    bool onScreen;
  } rows[] = {{"centre", ahead, 0, true},
              {"centre, any tolerance", ahead, 0.5f, true},
              {"behind on the axis", cam.position() - cam.forward() * 20, 0, true},
              {"far to the side", ahead + cam.right() * 60, 0, false},
              {"far to the side, wide tolerance", ahead + cam.right() * 60, 5, true}};
  for (const auto& row : rows) EXPECT_EQ(controller->IsOnScreen(row.point, row.tolerance), row.onScreen) << row.name;
}

} // namespace
