#pragma once

#include "engine/math/Rect.h"
#include "engine/render/RenderQuality.h"

namespace vb {

class DrawList2D;
struct PixelImage;
struct RenderPass;

/// What draws the picture: OpenGL in a window, or nothing at all headless. Chosen once at start-up;
/// the render system hands it each frame's passes in order.
class RenderBackend {
public:
  /// Frees what the backend holds.
  virtual ~RenderBackend() = default;
  /// Takes the quality level's settings (for the frames after this call).
  virtual void SetQuality(const QualitySettings& settings) {}
  /// Starts a frame on a screen of this size (the parts no camera covers are black).
  virtual void BeginFrame(int width, int height) = 0;
  /// Draws one camera's pass over what earlier passes drew.
  virtual void DrawPass(const RenderPass& pass) = 0;
  /// Draws the interface over the whole screen.
  virtual void DrawOverlay(const DrawList2D& overlay) = 0;
  /// Reads pixels (screen pixels, origin lower-left) of the frame drawn so far as RGB; false when there is no picture.
  virtual bool ReadPixels(const Rect& pixels, PixelImage& image) = 0;
  /// Shows the frame.
  virtual void Present() = 0;
  /// False when the backend wants no passes at all (nothing is painted, so none are built).
  virtual bool wantsPasses() const { return true; }
};

} // namespace vb
