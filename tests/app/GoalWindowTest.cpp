/*
 * Plays goals in a real window and judges the look of the goal blast and the result card from the
 * pixels of saved pictures. Both tests drive the ball over the line themselves, wait for the score
 * or the result screen, then take a shot and read its colours. Without a display they are skipped,
 * since there would be no window to photograph.
 */
#include "tests/app/WindowShots.h"

#include "engine/physics/RigidBody.h"
#include "game/cars/Car.h"
#include "game/match/Ball.h"
#include "game/match/MatchEvents.h"
#include "game/match/Pitch.h"
#include "game/match/ResultScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using vb::test::MatchWorld;
using vb::test::Shoot;
using vb::test::ShotPath;

/// Mean brightness (0..765) of the middle third of the picture's width, from under the goal banner down to the middle.
double MiddleBrightness(const vb::PixelImage& image) {
  // Every fourth pixel in each direction is enough for a mean. At a height of 720 the rows run
  // from 367 to below 446. The picture must be large enough to give at least one sample, or the
  // division has nothing to divide by.
  double sum = 0;
  int n = 0;
  for (int y = image.height * 51 / 100; y < image.height * 62 / 100; y += 4)
    for (int x = image.width / 3; x < 2 * image.width / 3; x += 4) {
      // Pixels lie row after row with three bytes each and no padding between rows.
      const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 3];
      sum += p[0] + p[1] + p[2];
      ++n;
    }
  return sum / n;
}

TEST(GoalWindow, AGoalLightsUpTheScreenAroundTheNet) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  MatchWorld run(9, true);
  ASSERT_TRUE(run.hasWindow());
  ASSERT_TRUE(run.RunUntilMenu());
  ASSERT_TRUE(run.PlayUntilKickOff());
  Tovi::Gameplay_Driving& d = *run.director();
  run.RunFor(3.5); // past the faceoff camera's hold
  for (const auto& car : d._cars) car->SetEnabled(false);
  d._userCar->body()->SetPosition({0, 0, Tovi::Pitch::HALF_LENGTH - 22}); // the chase camera looks at the net
  vb::RigidBody& ball = *d._ball->body();
  // At 32 a second the 8 units to the line take about a quarter of a second, so after 0.1 s the
  // first picture still shows the ball short of the goal.
  ball.SetPosition({0, 1.5f, Tovi::Pitch::HALF_LENGTH - 8});
  ball.SetVelocity({0, 0, 32});
  run.RunFor(0.1);
  vb::PixelImage before, after;
  ASSERT_TRUE(Shoot(run, ShotPath(run, "goal-before.png"), before));
  ASSERT_TRUE(run.RunUntil([&] { return d._userGoals == 1; }, 2));
  run.RunFor(0.3);
  ASSERT_TRUE(Shoot(run, ShotPath(run, "goal-explosion.png"), after));
  EXPECT_GT(MiddleBrightness(after), MiddleBrightness(before) + 20) << "the blast flashes where the ball went in";
}

} // namespace

namespace {

TEST(GoalWindow, TheMatchEndsOnTheResultCardOverTheDimmedArena) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  MatchWorld run(10, true);
  ASSERT_TRUE(run.hasWindow());
  ASSERT_TRUE(run.RunUntilMenu());
  ASSERT_TRUE(run.PlayUntilKickOff());
  Tovi::Gameplay_Driving& d = *run.director();
  for (int goal = 0; goal < d._winScore; ++goal) {
    run.RunFor(0.8);
    // Alternates between cars 0 and 1, so that successive goals have different last touchers.
    d.events()->Raise({.type = Tovi::eMatchEvent::Touch, .car = d._cars[goal % 2]});
    vb::RigidBody& ball = *d._ball->body();
    ball.SetPosition({0, 1.5f, Tovi::Pitch::HALF_LENGTH - 4});
    ball.SetVelocity({0, 0, 26});
    ASSERT_TRUE(run.RunUntil([&] { return d._userGoals == goal + 1; }, 2));
  }
  auto* result = vb::World::Current().FindFirst<Tovi::ResultScreen>();
  ASSERT_NE(result, nullptr);
  ASSERT_TRUE(run.RunUntil([&] { return result->isShowing(); }, 15));
  run.RunFor(0.5);
  vb::PixelImage image;
  ASSERT_TRUE(Shoot(run, ShotPath(run, "result-screen.png"), image));
  // The card's dark blue fills the middle, where the pitch's green was.
  const uint8_t* p = &image.pixels[(static_cast<size_t>(image.height / 2) * image.width + image.width / 2) * 3];
  // Low green together with blue at least as strong tells the card from the pitch without fixing
  // its exact colour.
  EXPECT_LT(p[1], 120) << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
  EXPECT_GE(p[2], p[1]) << "blue over green";
}

} // namespace
