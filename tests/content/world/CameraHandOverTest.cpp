/*
 * Checks which virtual camera the director makes current as a match runs. The faceoff view holds
 * for three seconds and then gives way to the play view, the reported heading turns to the ball
 * only while the ball cam is live, and a camera outside the director's list switches the listed
 * ones off. SetUp brings the match to the menu; the tests then press play and advance game time
 * with RunUntilNextHold and RunTo. Times count from the start of a hold, not from the button press
 * or the goal that led to it.
 */
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/services/Prefs.h"
#include "game/cars/Car.h"
#include "game/match/Ball.h"
#include "game/match/BallCam.h"
#include "game/match/Gameplay_Driving.h"
#include "tests/app/MatchWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

/// The real game scene headless: the director's cameras over a kick-off and two goals 2 s apart.
class CameraHandOver : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(match.RunUntilMenu());
    director = match.director();
  }

  /// The five cameras that are active.
  int ActiveCount() const {
    int active = 0;
    // An empty reference adds 0, as does an inactive camera.
    for (const vb::Ref<vb::VirtualCamera>& cam : director->_cams) active += cam && cam->entity().activeSelf();
    return active;
  }
  bool Shows(const vb::Ref<vb::VirtualCamera>& cam) const {
    // Being current is not enough: the count also proves that the camera shown before was switched
    // off.
    return director->currentCam() == cam.get() && cam->entity().activeSelf() && ActiveCount() == 1;
  }
  /// Runs until the director starts a new hold (a live faceoff); returns its game time.
  double RunUntilNextHold() {
    // A new hold is recognised by a handle that is set and differs from this copy, so a hold that
    // restarts while another is pending is noticed too.
    const vb::SequenceHandle before = director->_switchToMainCamTargets;
    EXPECT_TRUE(
        match.RunUntil([&] { return director->_switchToMainCamTargets && !(director->_switchToMainCamTargets == before); }, 5));
    return vb::Time::timeAsDouble();
  }
  void RunTo(double time) {
    // The target is an absolute game time, not a duration, so callers add their offset to the
    // start of a hold.
    match.RunUntil([time] { return vb::Time::timeAsDouble() >= time; }, 10);
  }

  vb::test::MatchWorld match{21};
  Tovi::Gameplay_Driving* director = nullptr;
};

TEST_F(CameraHandOver, GameplayCameraTakesOverThreeSecondsAfterTheLatestLiveFaceoff) {
  ASSERT_EQ(director->_cams.size(), 5u);
  EXPECT_EQ(ActiveCount(), 1) << "the menu shows one view";
  match.ui()->OnPlayPressed();
  const double kickOff = RunUntilNextHold();
  EXPECT_TRUE(Shows(director->_faceoffCamera)) << "the countdown and kick-off";

  RunTo(kickOff + 2.95);
  EXPECT_TRUE(Shows(director->_faceoffCamera));
  RunTo(kickOff + 3.05);
  EXPECT_TRUE(Shows(director->_gameplayCamera));

  // A goal: its faceoff holds the faceoff camera again, and a second goal 2 s later restarts the hold.
  director->OnGoalScored(true);
  const double first = RunUntilNextHold();
  EXPECT_TRUE(Shows(director->_faceoffCamera));
  RunTo(first + 2);
  director->OnGoalScored(false);
  const double second = RunUntilNextHold();
  // If the first hold starts at 0 s and the second at about 2 s, the first would end at 3 s. The
  // faceoff camera still showing at 3.05 s proves that the second replaced it; the play camera is
  // then due at about 5 s.
  RunTo(first + 3.05);
  EXPECT_TRUE(Shows(director->_faceoffCamera)) << "the first hold was called off";
  RunTo(second + 2.95);
  EXPECT_TRUE(Shows(director->_faceoffCamera));
  RunTo(second + 3.05);
  EXPECT_TRUE(Shows(director->_gameplayCamera));
  EXPECT_EQ(director->_userGoals + director->_cpuGoals, 2) << "no other goal disturbed the timing";
}

TEST_F(CameraHandOver, TheViewHeadingIsUpThePitchUnlessTheBallCamChasesTheBall) {
  // Set before play starts, so the result does not depend on a stored choice.
  vb::Prefs::SetInt(Tovi::BallCam::PREF, 0);
  match.ui()->OnPlayPressed();
  const double kickOff = RunUntilNextHold();
  EXPECT_EQ(director->viewHeading(), 0) << "the faceoff camera looks along +z";
  RunTo(kickOff + 3.05);
  ASSERT_TRUE(Shows(director->_gameplayCamera));
  EXPECT_EQ(director->viewHeading(), 0) << "the play camera: screen up is +z";
  Tovi::BallCam& ballCam = *director->_ballCam;
  EXPECT_FALSE(ballCam.isLive());

  Tovi::BallCam::Toggle();
  director->_ball->transform().SetPosition({20, 1, 10});
  director->_userCar->transform().SetPosition({0, 0, 0});
  match.world().RunFrame(vb::test::MatchWorld::FRAME);
  EXPECT_TRUE(ballCam.isLive());
  EXPECT_TRUE(ballCam._camera->entity().activeSelf());
  // Positions are read again after the frame, which may have moved the bodies. From the places set
  // above the offset is (20, 10) in x and z, and atan2(20, 10) is about 63.4 degrees from +z
  // towards +x.
  const vb::Vec3 toBall = director->_ball->transform().position() - director->_userCar->transform().position();
  EXPECT_NEAR(director->viewHeading(), std::atan2(toBall.x, toBall.z) * vb::Mathf::Rad2Deg, 0.5f);
  EXPECT_EQ(vb::Prefs::GetInt(Tovi::BallCam::PREF), 1) << "the choice is stored";
  Tovi::BallCam::Toggle();
  match.world().RunFrame(vb::test::MatchWorld::FRAME);
  EXPECT_FALSE(ballCam._camera->entity().activeSelf());
  EXPECT_EQ(director->viewHeading(), 0);
}

TEST_F(CameraHandOver, ACameraOutsideTheFiveSwitchesThemAllOff) {
  vb::VirtualCamera& stranger = vb::Entity::Create("Stranger").AddComponent<vb::VirtualCamera>();
  director->SetCurrentCamera(&stranger);
  EXPECT_EQ(ActiveCount(), 0);
  // Choosing a listed camera afterwards must switch that one back on, and it alone.
  director->SetCurrentCamera(director->_carSelectCamera2.get());
  EXPECT_TRUE(Shows(director->_carSelectCamera2));
}

} // namespace
