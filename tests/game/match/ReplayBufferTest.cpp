#include "game/match/ReplayBuffer.h"
#include "game/match/InstantReplay.h"

#include "engine/input/UiInput.h"

#include <gtest/gtest.h>

namespace {

using Tovi::ReplayBuffer;
using Tovi::ReplayFrame;

constexpr double STEP = 1.0 / 60;

/// A frame at `time` whose ball stands at x = time and whose one car stands at z = -time.
ReplayFrame FrameAt(double time) {
  ReplayFrame frame;
  frame.time = time;
  frame.ball.position = {static_cast<float>(time), 1, 0};
  frame.carCount = 1;
  frame.cars[0].pose.position = {0, 0, static_cast<float>(-time)};
  return frame;
}

/// Records frames the way a match of `seconds` at 60 frames a second does.
void Play(ReplayBuffer& buffer, double from, double seconds) {
  for (double t = from; t <= from + seconds + 1e-9; t += STEP)
    if (buffer.IsDue(t)) buffer.Push(FrameAt(t));
}

TEST(ReplayBuffer, KeepsTheLastSecondsOldestFirst) {
  struct Row {
    const char* what;
    double played;   ///< seconds of play recorded
    double expected; ///< seconds held
  };
  const Row rows[] = {
      {"a short play is held whole", 2, 2},
      {"exactly the length", 5, 5},
      {"a long play keeps only its last five seconds", 40, 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ReplayBuffer buffer(5, STEP);
    Play(buffer, 100, row.played);
    EXPECT_NEAR(buffer.seconds(), row.expected, STEP * 1.01);
    EXPECT_NEAR(buffer.lastTime(), 100 + row.played, 1e-6) << "the newest frame is the latest";
    for (size_t i = 1; i < buffer.size(); ++i) ASSERT_GT(buffer.at(i).time, buffer.at(i - 1).time) << "frame " << i;
  }
}

TEST(ReplayBuffer, FramesComeAtTheSampleStepWhateverTheFrameRate) {
  ReplayBuffer buffer(5, STEP);
  for (double t = 0; t <= 3; t += 1.0 / 240) // a fast display offers four frames per sample
    if (buffer.IsDue(t)) buffer.Push(FrameAt(t));
  EXPECT_NEAR(static_cast<double>(buffer.size()), 3 / STEP + 1, 2);
}

TEST(ReplayBuffer, ASampleLiesBetweenTheFramesAroundItAndStopsAtTheEnds) {
  ReplayBuffer buffer(5, STEP);
  Play(buffer, 10, 3);
  const ReplayFrame between = buffer.Sample(11.5 + STEP / 2);
  EXPECT_NEAR(between.ball.position.x, 11.5 + STEP / 2, 1e-4) << "the ball halfway between two frames";
  EXPECT_NEAR(between.cars[0].pose.position.z, -(11.5 + STEP / 2), 1e-4);
  EXPECT_EQ(between.carCount, 1);
  EXPECT_NEAR(buffer.Sample(2).ball.position.x, buffer.firstTime(), 1e-4) << "before the first frame: the first";
  EXPECT_NEAR(buffer.Sample(99).ball.position.x, buffer.lastTime(), 1e-4) << "after the last: the last";
}

TEST(ReplayBuffer, AClearedBufferStartsAfresh) {
  ReplayBuffer buffer(5, STEP);
  Play(buffer, 0, 4);
  buffer.Clear(); // a faceoff
  EXPECT_TRUE(buffer.empty());
  Play(buffer, 4.5, 2);
  EXPECT_NEAR(buffer.firstTime(), 4.5, 1e-9) << "nothing from before the faceoff";
  EXPECT_NEAR(buffer.seconds(), 2, STEP * 1.01);
}

TEST(InstantReplay, AnyKeyAClickOrPadASkipsAndNothingElseDoes) {
  struct Row {
    const char* what;
    vb::UiInput input;
    bool skips;
  };
  const Row rows[] = {
      {"nothing", {}, false},
      {"a key", {.keyPressed = 4}, true},
      {"a click or touch", {.pointerPressed = true}, true},
      {"Enter, Space or pad A on the interface", {.submit = true}, true},
      {"pad A", {.padButtonPressed = 0}, true},
      {"pad B", {.padButtonPressed = 1}, false},
      {"a button only held", {.pointerDown = true}, false},
  };
  for (const Row& row : rows) EXPECT_EQ(Tovi::InstantReplay::IsSkip(row.input), row.skips) << row.what;
}

} // namespace
