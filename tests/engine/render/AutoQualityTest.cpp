#include "engine/render/AutoQuality.h"

#include <gtest/gtest.h>

#include <vector>

namespace vb {
namespace {

constexpr RenderQuality LOW = RenderQuality::Low, MEDIUM = RenderQuality::Medium, HIGH = RenderQuality::High;

TEST(AutoQuality, ChoosesFromTheMedianFrameOfTheMeasuredLevel) {
  struct Row {
    const char* what;
    RenderQuality measured;
    std::vector<double> frameMs;
    RenderQuality chosen;
  };
  const Row rows[] = {
      {"fast on High stays", HIGH, {9, 10, 11, 10, 9}, HIGH},
      {"just within the budget stays", HIGH, {20, 20, 20}, HIGH},
      {"a few stalls do not count", HIGH, {10, 10, 10, 60, 70}, HIGH},
      {"slow on High steps to Medium", HIGH, {22, 24, 23, 25, 21}, MEDIUM},
      {"far too slow on High goes straight to Low", HIGH, {45, 50, 48}, LOW},
      {"slow on Medium steps to Low", MEDIUM, {21, 30, 25}, LOW},
      {"fast on Medium stays", MEDIUM, {12, 14, 13}, MEDIUM},
      {"Low stays however slow", LOW, {90, 95}, LOW},
      {"no frames keeps the level", HIGH, {}, HIGH},
  };
  for (const Row& row : rows) EXPECT_EQ(AutoQuality::Choose(row.measured, row.frameMs), row.chosen) << row.what;
}

/// Feeds frames of one time until the chooser settles or changes level; returns what it reported.
std::vector<RenderQuality> Feed(AutoQuality& chooser, double ms, int frames) {
  std::vector<RenderQuality> changes;
  for (int i = 0; i < frames; ++i)
    if (const auto changed = chooser.AddFrame(ms)) changes.push_back(*changed);
  return changes;
}

TEST(AutoQuality, SettlesAfterTheFirstSecondsAndStepsDownOneMeasurementAtATime) {
  constexpr int ROUND = AutoQuality::SETTLE_FRAMES + AutoQuality::MEASURED_FRAMES;
  AutoQuality fast;
  EXPECT_EQ(fast.level(), HIGH);
  EXPECT_TRUE(Feed(fast, 8, ROUND - 1).empty());
  EXPECT_FALSE(fast.settled()) << "one frame short of a measurement";
  Feed(fast, 8, 1);
  EXPECT_TRUE(fast.settled());
  EXPECT_TRUE(Feed(fast, 100, 10 * ROUND).empty()) << "a settled level is kept for the run";
  EXPECT_EQ(fast.level(), HIGH);

  AutoQuality slow;
  EXPECT_EQ(Feed(slow, 25, ROUND), std::vector<RenderQuality>{MEDIUM});
  EXPECT_FALSE(slow.settled()) << "Medium is measured in turn";
  EXPECT_EQ(Feed(slow, 25, ROUND), std::vector<RenderQuality>{LOW});
  EXPECT_TRUE(slow.settled());
}

} // namespace
} // namespace vb
