#pragma once

#include "engine/render/RenderBackend.h"

namespace vb {

/// The headless backend: takes every pass and draws nothing; there is no picture to read.
class NullRenderBackend final : public RenderBackend {
public:
  void BeginFrame(int width, int height) override {}
  void DrawPass(const RenderPass& pass) override {}
  void DrawOverlay(const DrawList2D& overlay) override {}
  /// Logs that a headless run has no picture and returns false.
  bool ReadPixels(const Rect& pixels, PixelImage& image) override;
  void Present() override {}
};

} // namespace vb
