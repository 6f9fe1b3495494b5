/*
 * Checks how a player model is read from its text and how the chaser stands in for a player. The
 * parsing and stick tests call static functions with no game running. The last test boots a whole
 * MatchWorld, creates the chaser once the menu is up, and watches the shared active input device,
 * so the chaser's steering is seen where other code can read it.
 */
#include "tests/app/MatchWorld.h"

#include "app/ChaserPlayer.h"
#include "app/PlayerModel.h"
#include "engine/core/Transform.h"
#include "engine/input/InputDevice.h"
#include "engine/math/Quat.h"
#include "game/cars/Car.h"
#include "game/match/Ball.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using vb::PlayerModel;

TEST(PlayerModel, NamesAndReactionTimesAreReadAndOthersRefused) {
  struct Row {
    const char* text;
    std::optional<PlayerModel::Kind> kind; ///< unset: refused
    double reaction = PlayerModel::DEFAULT_REACTION;
  };
  // A bare "chaser" takes the default reaction, and zero is a valid one. A missing, negative or
  // too large number, trailing characters and a different letter case are refused.
  const Row rows[] = {
      {"auto", PlayerModel::Kind::Auto},
      {"smart", PlayerModel::Kind::Smart},
      {"idle", PlayerModel::Kind::Idle},
      {"chaser", PlayerModel::Kind::Chaser},
      {"chaser:0.5", PlayerModel::Kind::Chaser, 0.5},
      {"chaser:0", PlayerModel::Kind::Chaser, 0},
      {"chaser:", std::nullopt},
      {"chaser:-1", std::nullopt},
      {"chaser:9", std::nullopt},
      {"chaser:0.2s", std::nullopt},
      {"Auto", std::nullopt},
      {"", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const std::optional<PlayerModel> model = PlayerModel::Parse(row.text);
    // Stopping here on a mismatch makes the dereference of row.kind below valid: past the
    // continue, both optionals are set.
    ASSERT_EQ(model.has_value(), row.kind.has_value());
    if (!model) continue;
    EXPECT_EQ(model->kind, *row.kind);
    EXPECT_DOUBLE_EQ(model->reaction, row.reaction);
  }
}

// The car turns the stick into a ground direction through the view (Car::SteerFromInput); the chaser's
// stick must come back out as the direction it meant, whatever way the view faces.
TEST(ChaserPlayer, ItsStickReadThroughTheViewPointsWhereItMeant) {
  const vb::Vec3 directions[] = {{0, 0, 1}, {1, 0, 0}, {-3, 0, -4}, {2, 5, 1}};
  for (const float heading : {0.0f, 90.0f, 180.0f, -135.0f, 30.0f}) {
    for (const vb::Vec3& towards : directions) {
      const vb::Vec2 stick = vb::ChaserPlayer::StickTowards(towards, heading);
      // Turns the stick by the view's heading to get back a ground direction. At heading 0, {-3,
      // 0, -4} must come back as (-0.6, -0.8) in x and z; {2, 5, 1} loses its height first and
      // gives about (0.894, 0.447).
      const vb::Vec3 read = vb::Quat::Euler(0, heading, 0) * vb::Vec3{stick.x, 0, stick.y};
      const vb::Vec3 meant = vb::Vec3{towards.x, 0, towards.z}.normalized();
      EXPECT_NEAR(read.x, meant.x, 1e-4f) << "heading " << heading;
      EXPECT_NEAR(read.z, meant.z, 1e-4f) << "heading " << heading;
      EXPECT_NEAR(stick.magnitude(), 1, 1e-4f);
    }
  }
  // With the height dropped nothing is left to normalise, so the stick must be exactly zero.
  EXPECT_EQ(vb::ChaserPlayer::StickTowards({0, 3, 0}, 45).sqrMagnitude(), 0) << "straight up is no direction";
}

TEST(ChaserPlayer, DrivesThePlayersCarToTheBallThroughTheInputDeviceAndLetsGoOutsidePlay) {
  vb::test::MatchWorld run(12);
  ASSERT_TRUE(run.RunUntilMenu());
  vb::ChaserPlayer chaser(0.25);
  run.RunFor(0.5);
  EXPECT_FALSE(vb::InputDevice::active().stickPressed()) << "on the menu the stand-in holds nothing";
  Tovi::Gameplay_Driving& d = *run.director();
  ASSERT_FALSE(d._autoPilot);
  ASSERT_TRUE(run.PlayUntilKickOff());
  Tovi::Car& car = *d._userCar;
  Tovi::Ball& ball = *d._ball;
  const double kickOff = vb::Time::timeAsDouble();
  int framesHeld = 0, frames = 0;
  bool touched = false;
  run.RunUntil(
      [&] {
        // The condition doubles as a probe: it counts the frame and the stick before it tests for
        // the touch.
        ++frames;
        framesHeld += vb::InputDevice::active().stickPressed() ? 1 : 0;
        touched = touched || ball._lastUserTeamCarToTouch.get() == &car;
        return touched;
      },
      20);
  EXPECT_TRUE(touched) << "a car steered at the ball reaches it";
  EXPECT_GT(vb::Time::timeAsDouble() - kickOff, 0.25) << "it waits for its reaction time";
  // The 0.25 s reaction time lasts 15 frames, far more than the two allowed here, so the stick
  // must already be held while the chaser has yet to react.
  EXPECT_GE(framesHeld, frames - 2) << "the stick is held all through play";
}

} // namespace
