#pragma once

#include "tests/app/MatchWorld.h"
#include "tests/engine/render/PngFile.h"

#include <cstdlib>
#include <string>

namespace vb::test {

/// Where a windowed test's pictures go: VB_SHOT_DIR when set (to look at them), else the run's own folder.
inline std::string ShotPath(const MatchWorld& run, const std::string& name) {
  const char* keep = std::getenv("VB_SHOT_DIR");
  return FileLocations::Join(keep ? keep : run.folders.root(), name);
}

/// Runs one frame, saving it to `path` and reading it back into `image`; true when both worked.
inline bool Shoot(MatchWorld& run, const std::string& path, PixelImage& image) {
  bool saved = false;
  run.render().RequestScreenshot(path, [&](bool ok) { saved = ok; });
  run.world().RunFrame(MatchWorld::FRAME);
  return saved && ReadPngRgb(path, image);
}

} // namespace vb::test
