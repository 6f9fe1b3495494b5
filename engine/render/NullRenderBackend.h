#pragma once

#include "engine/render/RenderBackend.h"

namespace vb {

/// Whether a null backend is handed the passes (tests read the render statistics they leave) or not (a run
/// without a picture then builds none).
enum class NullPasses { Build, Skip };

/// The headless backend: draws nothing; there is no picture to read.
class NullRenderBackend final : public RenderBackend {
public:
  explicit NullRenderBackend(NullPasses passes = NullPasses::Build) : _passes(passes) {}
  void BeginFrame(int width, int height) override {}
  void DrawPass(const RenderPass& pass) override {}
  void DrawOverlay(const DrawList2D& overlay) override {}
  /// Logs that a headless run has no picture and returns false.
  bool ReadPixels(const Rect& pixels, PixelImage& image) override;
  void Present() override {}
  bool wantsPasses() const override { return _passes == NullPasses::Build; }

private:
  NullPasses _passes;
};

} // namespace vb
