#pragma once

#include "engine/core/World.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/PngFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace vb::test {

/// Runs `frames` frames of `step` seconds, saves the last one and reads it back as RGB; the picture is
/// kept as <group>-<name>.png in the folder VB_KEEP_PICTURES names when set, and the temporary file removed.
inline PixelImage ShootFrames(World& world, RenderSystem& render, const std::string& group, const std::string& name, int frames,
                              double step) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("vb-" + group + "-" + std::to_string(::getpid()) + ".png")).string();
  for (int i = 0; i < frames; ++i) {
    if (i + 1 == frames) render.RequestScreenshot(path, [](bool saved) { EXPECT_TRUE(saved); });
    world.RunFrame(step);
  }
  PixelImage image;
  EXPECT_TRUE(ReadPngRgb(path, image));
  if (const char* keep = std::getenv("VB_KEEP_PICTURES"))
    std::filesystem::copy_file(path, std::filesystem::path(keep) / (group + "-" + name + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(path);
  return image;
}

} // namespace vb::test
