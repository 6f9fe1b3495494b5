#include "tests/app/WindowShots.h"

#include "engine/render/RenderQuality.h"
#include "game/cars/Car.h"
#include "game/match/InstantReplay.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Tovi::InstantReplay;
using vb::test::MatchWorld;
using vb::test::Shoot;
using vb::test::ShotPath;

/// How much of the REPLAY mark shows: the share of red in its dot, and of dark in its plate.
struct MarkShares {
  double red = 0, dark = 0;
};

/// Share of the pixels in a box of the 1080-line interface canvas (from the top-left corner) that pass a test.
template <class Test>
double Share(const vb::PixelImage& image, float left, float top, float right, float bottom, Test test) {
  const float scale = static_cast<float>(image.height) / 1080;
  int passed = 0, all = 0;
  for (int y = static_cast<int>(top * scale); y < static_cast<int>(bottom * scale); ++y)
    for (int x = static_cast<int>(left * scale); x < static_cast<int>(right * scale); ++x, ++all)
      passed += test(&image.pixels[(static_cast<size_t>(y) * image.width + x) * 3]) ? 1 : 0;
  return all ? static_cast<double>(passed) / all : 0;
}

MarkShares MeasureMark(const vb::PixelImage& image) {
  // The dot stands 48 units into the plate, which is 400 x 96 units at (40, 180) from the top-left corner.
  return {Share(image, 80, 220, 96, 236, [](const uint8_t* p) { return p[0] > 190 && p[1] < 70 && p[2] < 70; }),
          Share(image, 110, 184, 430, 272, [](const uint8_t* p) { return p[0] + p[1] + p[2] < 160; })};
}

TEST(ReplayWindow, AGoalsReplayShowsTheReplayMarkFromBothCameras) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  MatchWorld run(31, true);
  ASSERT_TRUE(run.hasWindow());
  ASSERT_TRUE(run.RunUntilMenu());
  InstantReplay::StoreOn(true); // the test runner's matches have them off
  ASSERT_TRUE(run.PlayUntilKickOff());
  Tovi::Gameplay_Driving& d = *run.director();
  InstantReplay& replay = *d.replay();
  run.RunFor(3.5); // play under way, past the faceoff camera's hold
  vb::PixelImage play;
  ASSERT_TRUE(Shoot(run, ShotPath(run, "replay-live.png"), play));
  ASSERT_TRUE(run.ShootIn(true, 24));
  // Pictures on High for whoever looks at them; the checks hold on any level.
  run.render().SetQuality(vb::RenderQuality::High);
  ASSERT_TRUE(run.RunUntil([&] { return replay.isBusy(); }, 2));
  for (int frame = 0; frame < 20; ++frame) run.world().RunFrame(MatchWorld::FRAME);
  vb::PixelImage hold;
  ASSERT_TRUE(Shoot(run, ShotPath(run, "replay-hold.png"), hold));
  EXPECT_FALSE(replay.isPlaying()) << "the goal banner runs out over the frozen picture first";
  ASSERT_TRUE(run.RunUntil([&] { return replay.isPlaying(); }, 4)) << "then the replay";
  for (int frame = 0; frame < 30; ++frame) run.world().RunFrame(MatchWorld::FRAME);
  vb::PixelImage broadcast, ballView;
  ASSERT_FALSE(replay.onBallCamera());
  ASSERT_TRUE(Shoot(run, ShotPath(run, "replay-broadcast.png"), broadcast));
  ASSERT_TRUE(run.RunUntil([&] { return replay.onBallCamera(); }, 10)) << "the finish from the ball camera";
  for (int frame = 0; frame < 25; ++frame) run.world().RunFrame(MatchWorld::FRAME);
  ASSERT_TRUE(Shoot(run, ShotPath(run, "replay-ball-camera.png"), ballView));
  run.render().SetQuality(vb::RenderQuality::Low);

  for (const vb::PixelImage* shot : {&play, &hold}) {
    const MarkShares none = MeasureMark(*shot);
    EXPECT_LT(none.red, 0.2) << "no mark in live play or over the frozen goal";
    EXPECT_LT(none.dark, 0.3);
  }
  for (const vb::PixelImage* shot : {&broadcast, &ballView}) {
    const MarkShares mark = MeasureMark(*shot);
    EXPECT_GT(mark.red, 0.8) << "the red dot";
    EXPECT_GT(mark.dark, 0.5) << "the plate behind the word";
  }
  replay.Skip();
  run.world().RunFrame(MatchWorld::FRAME);
  vb::PixelImage after;
  ASSERT_TRUE(Shoot(run, ShotPath(run, "replay-after.png"), after));
  EXPECT_LT(MeasureMark(after).red, 0.2) << "gone at the faceoff";
}

} // namespace
