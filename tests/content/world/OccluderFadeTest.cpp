#include "content/match/OccluderFader.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/VirtualCamera.h"
#include "game/cars/Car.h"
#include "game/match/Ball.h"
#include "game/match/Gameplay_Driving.h"
#include "game/match/SplitScreen.h"
#include "tests/app/MatchWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

constexpr float BALL_RADIUS = 2.2f;

/// The real game scene with presentation running, in a live match whose screen camera, ball and player's
/// car the test places by hand.
class OccluderFade : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(match.RunUntilMenu());
    ASSERT_TRUE(match.PlayUntilKickOff());
    director = match.director();
    fader = vb::World::Current().FindFirst<OccluderFader>();
    ASSERT_NE(fader, nullptr);
    director->_mainCamBrain->SetEnabled(false);
    for (vb::RigidBody* body :
         {director->_ball->GetComponent<vb::RigidBody>(), director->_userCar->GetComponent<vb::RigidBody>()})
      body->SetIsKinematic(true);
  }

  /// Puts the camera, the ball and the player's car where a row says and runs `seconds`.
  void Hold(const vb::Vec3& eye, const vb::Vec3& ball, const vb::Vec3& car, double seconds) {
    vb::Camera::main()->transform().SetPosition(eye);
    director->_ball->transform().SetPosition(ball);
    director->_userCar->transform().SetPosition(car);
    match.RunFor(seconds);
  }

  /// The opacity of the screen drawn by the renderer called `name`.
  float OpacityOf(const std::string& name) const {
    for (const OccluderFader::Screen& screen : fader->_screens)
      if (screen.renderer && screen.renderer->name() == name) return screen.renderer->opacity;
    ADD_FAILURE() << "no screen " << name;
    return -1;
  }

  /// The renderers of the screens not fully opaque.
  std::set<std::string> Faded() const {
    std::set<std::string> names;
    for (const OccluderFader::Screen& screen : fader->_screens)
      if (screen.renderer && screen.renderer->opacity < 1) names.insert(screen.renderer->name());
    return names;
  }

  vb::test::MatchWorld match{5, vb::test::MatchWorld::Presented{}};
  Tovi::Gameplay_Driving* director = nullptr;
  OccluderFader* fader = nullptr;
};

TEST_F(OccluderFade, TheBoardsBetweenALowCameraAndPlayFadeInAFifthOfASecondAndComeBackOnceClear) {
  // Low outside the right boards, looking across them at the ball and the car on the user's half.
  const vb::Vec3 outside{45, 3, -20}, ball{20, BALL_RADIUS, -20}, car{20, 1, -26};
  Hold(outside, ball, car, 0.1);
  const float partway = OpacityOf("Board Faces 2");
  EXPECT_GT(partway, fader->_hiddenOpacity + 0.1f) << "fading, not cut";
  EXPECT_LT(partway, 0.9f);
  match.RunFor(0.15);
  EXPECT_FLOAT_EQ(OpacityOf("Board Faces 2"), fader->_hiddenOpacity);
  EXPECT_EQ(Faded(), (std::set<std::string>{"Board Faces 2", "Board Trims 2"}))
      << "only the quarter in the way; the goals and the other boards stay";

  // The play camera's kind of place, above the pitch behind the car: nothing is in the way.
  Hold({20, 16, -45}, ball, car, 0.1);
  EXPECT_GT(OpacityOf("Board Faces 2"), partway) << "coming back";
  match.RunFor(0.15);
  EXPECT_EQ(Faded(), std::set<std::string>{});
}

TEST_F(OccluderFade, AGoalFrameFadesOnlyWhereAPostIsInTheWay) {
  struct Row {
    const char* what;
    vb::Vec3 eye, ball;
    bool frameFaded;
  };
  const Row rows[] = {
      {"out of the net through the mouth", {0, 4, -60}, {0, BALL_RADIUS, -40}, false},
      {"a post between the camera and the ball", {-8.45f, 3, -60}, {-8.45f, BALL_RADIUS, -40}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Hold(row.eye, row.ball, row.ball + vb::Vec3(0, -1.2f, 6), 0.3);
    EXPECT_EQ(Faded().count("Frame") == 1, row.frameFaded);
    Hold({0, 16, -20}, {0, BALL_RADIUS, 0}, {0, 1, 5}, 0.3); // clear again between rows
  }
}

} // namespace

TEST_F(OccluderFade, ASplitScreensSecondViewFadesWhatStandsInItsOwnWay) {
  vb::Camera* second = vb::World::Current().FindFirst<Tovi::SplitScreen>()->_secondView.get();
  ASSERT_NE(second, nullptr);
  second->entity().SetActive(true);
  second->GetComponent<vb::CameraBrain>()->SetEnabled(false);
  // The first view from above the pitch sees clear; the second, low outside the right boards, through them.
  const vb::Vec3 ball{20, BALL_RADIUS, -20}, car{20, 1, -26};
  second->transform().SetPosition({45, 3, -20});
  Hold({20, 16, -45}, ball, car, 0.3);
  EXPECT_EQ(Faded(), (std::set<std::string>{"Board Faces 2", "Board Trims 2"}));
  second->entity().SetActive(false);
  match.RunFor(0.3);
  EXPECT_EQ(Faded(), std::set<std::string>{}) << "one view again: nothing in its way";
}
