#include "tests/app/MatchWorld.h"
#include "tests/engine/render/PngFile.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "game/cars/Car.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace {

using vb::test::MatchWorld;

struct Rgb {
  int r, g, b;
};

Rgb At(const vb::PixelImage& image, float fx, float fy) {
  const int x = static_cast<int>(fx * (image.width - 1)), y = static_cast<int>(fy * (image.height - 1));
  const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 3];
  return {p[0], p[1], p[2]};
}

TEST(MatchWindow, TheStickDrivesThePlayersCarAndTheScreenShowsTheMatch) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  // The mouse clicks the menu's Play button (pixels from the lower left); once the countdown is over the stick is held up the
  // pitch.
  const std::string script = vb::FileLocations::Join(std::filesystem::temp_directory_path().string(), "vb-match-drive.txt");
  std::ofstream(script) << "2.0 click 640 148\n8.0 stick 0 1\n11.0 stick 0 0\n";
  MatchWorld run(8, true, script);
  ASSERT_TRUE(run.hasWindow());
  ASSERT_TRUE(run.RunUntilMenu());
  ASSERT_TRUE(run.RunUntil([&] { return run.director()->isPlaying(); }, 10)) << "Play was pressed and the match kicked off";
  ASSERT_LT(vb::Time::timeAsDouble(), 7.9);
  Tovi::Car& car = *run.director()->_userCar;
  run.RunUntil([] { return vb::Time::timeAsDouble() > 7.9; }, 10);
  const vb::Vec3 before = car.transform().position();
  run.RunUntil([] { return vb::Time::timeAsDouble() > 10.9; }, 10);
  const vb::Vec3 after = car.transform().position();
  EXPECT_GT(after.z - before.z, 8) << "the car drove up the pitch from z " << before.z << " to " << after.z;

  const std::string shot = vb::FileLocations::Join(run.folders.root(), "match.png");
  bool saved = false;
  run.render().RequestScreenshot(shot, [&](bool ok) { saved = ok; });
  run.world().RunFrame(MatchWorld::FRAME);
  ASSERT_TRUE(saved);
  vb::PixelImage image;
  ASSERT_TRUE(vb::test::ReadPngRgb(shot, image));
  EXPECT_EQ(image.width, 1280);
  // The pitch fills the middle of the view: green dominates.
  int green = 0;
  for (float fy = 0.3f; fy < 0.9f; fy += 0.1f)
    for (float fx = 0.1f; fx < 0.9f; fx += 0.1f) {
      const Rgb c = At(image, fx, fy);
      green += c.g > c.r + 30 && c.g > c.b + 30;
    }
  EXPECT_GT(green, 30) << "of 48 samples";
  // The score-and-clock panel sits dark at the top centre, over the scene.
  // (Its darkest point in a short column down the top centre, so the clock's digits and the scene beside do not decide.)
  Rgb panel = At(image, 0.5f, 0.02f);
  for (float fy = 0.02f; fy <= 0.1f; fy += 0.01f) {
    const Rgb c = At(image, 0.5f, fy);
    if (c.r + c.g + c.b < panel.r + panel.g + panel.b) panel = c;
  }
  EXPECT_LT(panel.r + panel.g + panel.b, 3 * 150) << panel.r << "," << panel.g << "," << panel.b;
  std::remove(script.c_str());
}

} // namespace
