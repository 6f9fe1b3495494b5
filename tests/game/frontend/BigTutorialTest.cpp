/*
 * Runs the steering tutorial frame by frame over a parked car and checks what a player would see
 * at chosen moments: pressed buttons, fingers, flames, the car's heading and the done button.
 * Times in the tests are absolute seconds on the fixture's clock, which a new Show does not reset.
 * The tests also cover ending it early, stopped game time, a car that starts at another heading,
 * and showing it again while it runs.
 */
#include "game/frontend/BigTutorial.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/cars/Car.h"
#include "game/shell/MathUtil.h"

#include <gtest/gtest.h>

namespace {

constexpr double FRAME = 0.01;

/// The tutorial over a parked car with one flame, its buttons, fingers and done button.
class Tutorial : public ::testing::Test {
protected:
  void SetUp() override {
    vb::Entity& carEntity = vb::Entity::Create("Car");
    car = &carEntity.AddComponent<Tovi::Car>();
    car->SetEnabled(false); // parked: the tutorial turns it by hand
    vb::Entity& flame = vb::Entity::Create("Flame", &carEntity.transform());
    burst = &flame.AddComponent<vb::ParticleSystem>();
    burst->Stop();
    car->_burstFx.emplace_back(burst);

    vb::Entity& overlay = vb::Entity::Create("Tutorial");
    tutorial = &overlay.AddComponent<Tovi::BigTutorial>();
    tutorial->_leftBtn = &vb::Entity::Create("Left", &overlay.transform()).AddComponent<vb::Image>();
    tutorial->_rightBtn = &vb::Entity::Create("Right", &overlay.transform()).AddComponent<vb::Image>();
    tutorial->_leftFinger = &vb::Entity::Create("Left Finger", &overlay.transform());
    tutorial->_rightFinger = &vb::Entity::Create("Right Finger", &overlay.transform());
    tutorial->_doneBtn = &vb::Entity::Create("Done", &overlay.transform());
    // The overlay starts inactive, so each test begins the sequence itself through Show.
    overlay.SetActive(false);
  }

  // The time scale is shared by the whole program, so a test that slowed or stopped it must not
  // pass that on to the next.
  void TearDown() override { vb::Time::SetTimeScale(1); }

  // Brings the angle into the half turn either side of zero, so a left turn reported as 315
  // degrees reads -45 and can be compared with a range.
  float Heading() const { return MathUtil::NormalizeAngle180(car->transform().eulerAngles().y); }
  bool DoneShown() const { return tutorial->_doneBtn->activeSelf(); }
  bool Pressed(const vb::Ref<vb::Image>& button) const { return button->color() == tutorial->_pressedColor; }

  /// Runs frames until `until` seconds after the start of the test's clock.
  void RunTo(double until) {
    // Adding 0.01 many times leaves a rounding error. The tolerance keeps a clock a hair below
    // `until` from running one frame too many.
    while (clock < until - 1e-9) {
      world.RunFrame(FRAME);
      clock += FRAME;
    }
  }

  vb::World world;
  double clock = 0;
  Tovi::Car* car = nullptr;
  vb::ParticleSystem* burst = nullptr;
  Tovi::BigTutorial* tutorial = nullptr;
};

TEST_F(Tutorial, TurnsRightThenLeftThenBurstsAndOffersDoneAfterOneCycle) {
  tutorial->Show(*car);
  EXPECT_TRUE(tutorial->entity().activeSelf());
  EXPECT_FALSE(DoneShown());
  // Phase by phase, at 50 degrees a second: 0.25 s idle, 0.9 s right, 0.25 s, 1.8 s left, 0.25 s, 1.3 s burst.
  const struct {
    // Moments must rise from row to row because the clock only runs forward.
    double at;
    bool right, left, flames, done;
    // At 0.7 s the right turn has lasted 0.45 s, so 0.45 * 50 = 22.5 degrees, inside 20 to 25. The
    // rows at 4.7 and 4.8 stand either side of the burst's end at 4.75. The last row is already in
    // the second cycle, turning right from -45 and not from 0.
    float minHeading, maxHeading;
  } rows[] = {{0.2, false, false, false, false, -0.1f, 0.1f}, {0.7, true, false, false, false, 20, 25},
              {1.3, false, false, false, false, 45, 46.5f},   {2.5, false, true, false, false, -15, -10},
              {3.4, false, false, false, false, -46.5f, -45}, {3.8, true, true, true, false, -46.5f, -45},
              {4.7, true, true, true, false, -46.5f, -45},    {4.8, false, false, false, true, -46.5f, -45},
              {5.3, false, false, false, true, -46.5f, -45},  {5.6, true, false, false, true, -40, -33}};
  for (const auto& row : rows) {
    RunTo(row.at);
    SCOPED_TRACE(row.at);
    EXPECT_EQ(Pressed(tutorial->_rightBtn), row.right);
    EXPECT_EQ(tutorial->_rightFinger->activeSelf(), row.right);
    EXPECT_EQ(Pressed(tutorial->_leftBtn), row.left);
    EXPECT_EQ(tutorial->_leftFinger->activeSelf(), row.left);
    EXPECT_EQ(burst->isPlaying(), row.flames);
    EXPECT_EQ(DoneShown(), row.done);
    EXPECT_GE(Heading(), row.minHeading);
    EXPECT_LE(Heading(), row.maxHeading);
  }
}

TEST_F(Tutorial, DoneInTheMiddleOfATurnStraightensTheCarAndEndsIt) {
  vb::Time::SetTimeScale(0.5f);
  tutorial->Show(*car);
  // The left turn ends at 3.2 s and the burst starts at 3.45, so here the flames are on and the
  // car stands about 45 degrees off. Hide has to undo both.
  RunTo(3.8);
  ASSERT_TRUE(burst->isPlaying());
  tutorial->Hide();
  EXPECT_FALSE(tutorial->isActiveAndEnabled());
  EXPECT_FALSE(burst->isPlaying());
  EXPECT_EQ(car->transform().rotation(), vb::Quat::identity());
  // The scale was 0.5 before, so ending the tutorial sets normal speed and does not restore what
  // it found.
  EXPECT_FLOAT_EQ(vb::Time::timeScale(), 1);
  RunTo(5);
  EXPECT_EQ(car->transform().rotation(), vb::Quat::identity()) << "the sequence ended with the overlay";
}

TEST_F(Tutorial, PausedGameTimeHoldsOnlyTheBurst) {
  vb::Time::SetTimeScale(0);
  tutorial->Show(*car);
  RunTo(3.4);
  EXPECT_NEAR(Heading(), -45, 1.5f) << "turns run on real time";
  // With game time running the burst would have ended at 4.75 s. At 8 s it still plays, so its
  // length is not counted in real time.
  RunTo(8);
  EXPECT_TRUE(burst->isPlaying());
  EXPECT_FALSE(DoneShown()) << "the 1.3-s burst waits for game time";
}

TEST_F(Tutorial, TurnsGoEitherSideOfTheHeadingTheCarWasShownAtWhateverItIs) {
  car->transform().SetEulerAngles({0, 180, 0});
  tutorial->Show(*car);
  RunTo(1.3);
  // Taking off the starting 180 leaves the turn alone: a heading of 225 gives 45.
  EXPECT_NEAR(MathUtil::NormalizeAngle180(car->transform().eulerAngles().y - 180), 45, 1.5f);
  RunTo(4.8);
  EXPECT_TRUE(DoneShown());
}

TEST_F(Tutorial, ShowingAgainStartsWithTheDoneButtonHidden) {
  tutorial->Show(*car);
  RunTo(5);
  ASSERT_TRUE(DoneShown());
  tutorial->Hide();
  tutorial->Show(*car);
  EXPECT_FALSE(DoneShown());
  // Half a second into the second showing: 0.25 s idle, then 0.25 s of turning, which leaves the
  // car at 12.5 degrees for the next Show.
  RunTo(5.5);
  EXPECT_FALSE(DoneShown());
  // Shown once more while running: still one demonstration at the normal pace.
  tutorial->Show(*car);
  RunTo(5.5 + 0.25 + 0.5);
  // The new showing idles 0.25 s and turns for 0.5 s, adding 25 degrees to the 12.5 it started
  // from. If the earlier sequence were still running beside it, the car would have turned further.
  EXPECT_NEAR(MathUtil::NormalizeAngle180(car->transform().eulerAngles().y), 12.5f + 25, 1.5f);
}

} // namespace
