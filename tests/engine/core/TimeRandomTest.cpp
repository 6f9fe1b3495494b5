#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace vb {
namespace {

class StepCounter : public Component {
public:
  int steps = 0;

protected:
  void FixedUpdate() override { ++steps; }
};

TEST(Clock, TimeScaleSlowsGameTimeAndPhysicsButNotRealTime) {
  World world;
  auto& counter = Entity::Create("Counter").AddComponent<StepCounter>();
  Time::SetTimeScale(0.5f);
  for (int i = 0; i < 100; ++i) world.RunFrame(0.02);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-4);
  EXPECT_NEAR(Time::time(), 1.0, 1e-4);
  EXPECT_NEAR(Time::deltaTime(), 0.01, 1e-6);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
  EXPECT_EQ(counter.steps, 50) << "physics steps follow game time";
  EXPECT_EQ(Time::frameCount(), 100u);

  Time::SetTimeScale(0);
  world.RunFrame(0.02);
  EXPECT_EQ(counter.steps, 50);
  EXPECT_NEAR(Time::time(), 1.0, 1e-4);
}

TEST(Clock, ALongFrameIsCappedSoPhysicsCannotSpiral) {
  World world;
  auto& counter = Entity::Create("Counter").AddComponent<StepCounter>();
  world.RunFrame(5.0);
  EXPECT_LE(counter.steps, 20);
  EXPECT_NEAR(Time::time(), world.time().maximumDeltaTime, 1e-6);
}

TEST(Clock, TimeSinceLevelLoadRestartsWithTheScene) {
  World world;
  world.scenes().Register("A", [](Scene&) {});
  for (int i = 0; i < 10; ++i) world.RunFrame(0.1);
  world.scenes().LoadSceneAsync("A");
  world.RunFrame(0.1);
  world.RunFrame(0.1);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.1, 1e-5);
}

TEST(RandomRanges, IntegerMaxExclusiveFloatBothEndsAndSeeded) {
  Random::InitState(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(3, 7));
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(9, 2), 9);
  EXPECT_EQ(Random::Range(-2, -1), -2);
  for (int i = 0; i < 2000; ++i) {
    const float f = Random::Range(-1.0f, 2.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 2.0f);
  }
  EXPECT_FLOAT_EQ(Random::Range(4.0f, 4.0f), 4.0f);

  Random::InitState(7);
  const int a = Random::Range(0, 1000000);
  const float b = Random::value();
  Random::InitState(7);
  EXPECT_EQ(Random::Range(0, 1000000), a);
  EXPECT_EQ(Random::value(), b);
}

TEST(RandomRanges, FloatDrawsOfZeroAndOneLandExactlyOnTheEnds) {
  // Seeds whose first draw is 0 and 1 (the top of the 24-bit draw).
  constexpr uint32_t DRAWS_ZERO = 9078256, DRAWS_ONE = 10234613;
  constexpr float BIG = std::numeric_limits<float>::max();
  struct Row {
    uint32_t seed;
    float min, max, expected;
  };
  const Row rows[] = {
      {DRAWS_ONE, -5.5f, -0.2f, -0.2f},       // min + span rounds above max
      {DRAWS_ONE, -15.000001f, -6.3f, -6.3f}, // ... or below it
      {DRAWS_ONE, 2.0f, -1.0f, -1.0f},        // ends given high to low
      {DRAWS_ONE, -BIG, BIG, BIG},            // the span overflows
      {DRAWS_ZERO, -BIG, BIG, -BIG},
      {DRAWS_ZERO, -5.5f, -0.2f, -5.5f},
  };
  for (const Row& row : rows) {
    Random::InitState(row.seed);
    EXPECT_EQ(Random::Range(row.min, row.max), row.expected) << row.min << ".." << row.max << " seed " << row.seed;
  }
}

} // namespace
} // namespace vb
