/*
 * Checks where the off-screen ball arrow stands, first as plain geometry and then in a running
 * match. The first test hands Place a ball in camera space and compares the returned position and
 * angle, where no value means the arrow is hidden. The second fixes the camera by hand, moves the
 * ball in and out of its picture and reads the arrow's objects after a short run.
 */
#include "game/match/BallPointer.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/ui/RectTransform.h"
#include "game/match/Ball.h"
#include "game/match/Gameplay_Driving.h"
#include "tests/app/MatchWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(BallPointer, StandsAtTheEdgeTowardsABallOutOfViewAndHidesWhileItIsInView) {
  const vb::Rect screen{0, 0, 1280, 720};
  constexpr float FOV = 40, ASPECT = 1280.0f / 720.0f;
  const float tanHalf = std::tan(FOV * 0.5f * 3.14159265f / 180);
  Tovi::BallPointer pointer;
  // Both margins are fractions of the screen height, 720 here, even where they are measured in
  // from the left and right edges.
  const float margin = pointer._edgeMargin * 720, top = pointer._topMargin * 720;
  struct Row {
    const char* what;
    vb::Vec3 ball; ///< camera space
    bool shown;
    vb::Vec2 position;
    float angle;
  };
  // At depth 30 the view's half width is tanHalf * ASPECT * 30, about 19.4, so 0.99 of it is just
  // inside and twice it well outside. Position y grows upwards: the ball above stands at 720 -
  // top, while one straight behind goes to the bottom centre pointing down at -90.
  const Row rows[] = {
      {"ahead", {0, 0, 30}, false, {}, 0},
      {"just inside the right edge", {0.99f * tanHalf * ASPECT * 30, 0, 30}, false, {}, 0},
      {"off to the right", {2 * tanHalf * ASPECT * 30, 0, 30}, true, {1280 - margin, 360}, 0},
      {"off to the left", {-2 * tanHalf * ASPECT * 30, 0, 30}, true, {margin, 360}, 180},
      {"high above", {0, 3 * tanHalf * 30, 30}, true, {640, 720 - top}, 90},
      {"straight behind", {0, 0, -10}, true, {640, margin}, -90},
      {"behind and to the right", {20, 0, -10}, true, {1280 - margin, 360}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const auto placed = pointer.Place(row.ball, FOV, ASPECT, screen);
    ASSERT_EQ(placed.has_value(), row.shown);
    if (!placed) continue;
    EXPECT_NEAR(placed->position.x, row.position.x, 0.5f);
    EXPECT_NEAR(placed->position.y, row.position.y, 0.5f);
    EXPECT_NEAR(placed->angle, row.angle, 0.01f);
  }
  // Off a corner, it keeps to the screen inside the margin on both axes.
  const auto corner = pointer.Place({50, -40, 20}, FOV, ASPECT, screen);
  ASSERT_TRUE(corner);
  EXPECT_GE(corner->position.x, margin - 0.5f);
  EXPECT_LE(corner->position.x, 1280 - margin + 0.5f);
  // The smaller of the two distances must be zero, so the arrow touches the bottom margin or the
  // right one instead of floating inside them.
  EXPECT_NEAR(std::min(corner->position.y - margin, 1280 - margin - corner->position.x), 0, 0.5f) << "on the edge";
}

/// The real game scene with presentation running: the ball placed out of the screen camera's picture in a live match.
TEST(BallPointer, ShowsInAMatchOnlyWhileTheBallIsOutOfThePicture) {
  vb::test::MatchWorld match{8, vb::test::MatchWorld::Presented{}};
  ASSERT_TRUE(match.RunUntilMenu());
  ASSERT_TRUE(match.PlayUntilKickOff());
  Tovi::Gameplay_Driving* director = match.director();
  auto* pointer = vb::World::Current().FindFirst<Tovi::BallPointer>();
  ASSERT_NE(pointer, nullptr);
  // With the camera brain off and the ball kinematic, the positions set by hand below hold while
  // the match runs on.
  director->_mainCamBrain->SetEnabled(false);
  director->_ball->GetComponent<vb::RigidBody>()->SetIsKinematic(true);
  vb::Transform& eye = vb::Camera::main()->transform();
  eye.SetPosition({0, 16, -40});
  eye.LookAt(vb::Vec3(0, 0, -20));

  director->_ball->transform().SetPosition({0, 2.2f, -20});
  match.RunFor(0.1);
  EXPECT_FALSE(pointer->_look->activeSelf()) << "in the middle of the picture";

  director->_ball->transform().SetPosition({-28, 2.2f, -38}); // far off to the left of the picture
  match.RunFor(0.1);
  ASSERT_TRUE(pointer->_look->activeSelf());
  const vb::Vec3 at = pointer->_rt->transform().position();
  EXPECT_LT(at.x, 0.1f * static_cast<float>(vb::Camera::main()->pixelWidth())) << "at the left edge";
  // The arrow picture points along its local right axis, so x below -0.9 means it is turned to
  // within about 26 degrees of left.
  const vb::Vec3 arrow = pointer->_turn->TransformDirection(vb::Vec3::right());
  EXPECT_LT(arrow.x, -0.9f) << "pointing left";

  director->_ball->transform().SetPosition({0, 2.2f, -20});
  match.RunFor(0.1);
  EXPECT_FALSE(pointer->_look->activeSelf());
}

} // namespace
