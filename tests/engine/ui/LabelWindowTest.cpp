#include "engine/core/World.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/PngFile.h"
#include "tests/scenes/SceneLabels.h"
#include "tests/scenes/TestScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace vb {
namespace {

/// Pixels of one kind inside a label's rectangle of the picture.
struct Ink {
  int text = 0;   ///< near white
  int tagged = 0; ///< the gold of the colour tag
  int panel = 0;  ///< the dark panel behind
};

Ink InkIn(const PixelImage& picture, const Label& label) {
  Vec3 corners[4];
  label.rectTransform().GetWorldCorners(corners);
  Ink ink;
  for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[2].y); ++y)
    for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x) {
      if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
      const uint8_t* p = picture.At(x, picture.height - 1 - y); // the picture's rows run top down
      const int r = p[0], g = p[1], b = p[2];
      if (r > 190 && g > 190 && b > 190) ++ink.text;
      if (r > 190 && g > 150 && g < 235 && b < 90) ++ink.tagged;
      if (r < 50 && g < 50 && b < 60) ++ink.panel;
    }
  return ink;
}

TEST(LabelWindow, SceneLabelsDrawTheirTextInEveryLanguage) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  std::unique_ptr<Window> window = Window::Open({"label test", 1280, 720, false, false});
  ASSERT_TRUE(window);
  auto backend = GlRenderBackend::Create(*window);
  ASSERT_TRUE(backend);
  RenderSystem render(std::move(backend));
  const std::string path =
      (std::filesystem::temp_directory_path() / ("vb-labels-" + std::to_string(::getpid()) + ".png")).string();
  World world;
  world.AddSystem(*window);
  world.AddSystem(render);
  const TestSceneLayout layout = TestScene::Build();
  ASSERT_EQ(layout.labels.size(), 7u);
  for (int frame = 0; frame < 3; ++frame) {
    if (frame == 2) render.RequestScreenshot(path);
    world.RunFrame(1.0 / 30.0);
  }
  PixelImage picture;
  ASSERT_TRUE(test::ReadPngRgb(path, picture));
  std::filesystem::remove(path);

  for (const Ref<Label>& label : layout.labels) {
    const Ink ink = InkIn(picture, *label);
    EXPECT_GT(ink.text, 150) << label->text();
    EXPECT_GT(ink.tagged, 40) << label->text();
    EXPECT_GT(ink.panel, 2000) << label->text();
  }
  world.RemoveSystem(render);
  world.RemoveSystem(*window);
}

} // namespace
} // namespace vb
