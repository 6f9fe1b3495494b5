#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/math/Rect.h"
#include "engine/render/AutoQuality.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderQuality.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vb {

class Camera;
class Mesh;
class RenderBackend;
class Renderer;
struct PixelImage;
struct RenderPass;

/// What the last frame drew, for tests and benchmarks.
struct RenderStats {
  /// One camera's share.
  struct Pass {
    std::string camera; ///< the camera entity's name
    int opaque = 0;     ///< draw items
    int blended = 0;
    int culled = 0;               ///< left out, outside the view
    int casters = 0;              ///< drawn into the shadow map
    bool sharesShadowMap = false; ///< uses the shadow map an earlier pass drew (and draws no casters)
  };
  std::vector<Pass> passes;    ///< in drawing order
  size_t overlayTriangles = 0; ///< drawn over the scene
};

/// Draws the frame at a quality level (Low unless told; see RenderQuality): every enabled camera in ascending depth (its
/// viewport, clear and culling mask by entity layer; shadow-mapped cameras share one shadow map), then the interface overlay
/// over the whole screen, through the backend
/// chosen at start-up. The overlay is filled during the frame (the UI in the after-frame phase) and emptied once drawn. Headless,
/// a null backend that wants passes gets the same bookkeeping; one that wants none (a run without a picture) gets no passes
/// built.
class RenderSystem final : public EngineSystem {
public:
  /// Draws through this backend, and becomes the active render system.
  explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
  /// Hands the active role back to the one made before.
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  /// The render system made last (and still alive), or null.
  static RenderSystem* active();

  /// Draws at this level from the next frame on (and stops choosing one).
  void SetQuality(RenderQuality quality);
  /// Starts on High and lets the measured frame times of the first drawn seconds pick the level (a
  /// backend that draws no picture stays on High, and no frame is timed).
  void ChooseQualityAutomatically();
  /// The level drawn at.
  RenderQuality quality() const { return _quality; }
  /// True while the level is being chosen from frame times.
  bool choosingQuality() const { return _auto.has_value() && !_auto->settled(); }

  /// This frame's interface triangles, drawn over the scene after every camera.
  DrawList2D& overlay() { return _overlay; }
  const RenderStats& stats() const { return _stats; }

  /// Reads pixels of the frame drawn so far (call it at the end of the frame, before it is presented).
  bool ReadPixels(const Rect& pixels, PixelImage& image);
  /// Saves the next frame drawn as a PNG file just before it is presented; `done` hears whether it worked.
  void RequestScreenshot(std::string path, std::function<void(bool saved)> done = {});

  /// Phase 6: the cameras, then the overlay.
  void Draw() override;
  /// Phase 6: saves a requested screenshot, then shows the frame.
  void Present() override;

private:
  RenderPass BuildPass(const Camera& camera, const std::vector<Renderer*>& renderers, int& culled, size_t& scratchUsed);
  void SavePendingScreenshot();
  void ApplyQuality(RenderQuality quality);
  void MeasureFrame();

  std::unique_ptr<RenderBackend> _backend;
  DrawList2D _overlay;
  RenderStats _stats;
  std::vector<std::unique_ptr<Mesh>> _scratchMeshes;
  std::string _screenshotPath;
  std::function<void(bool)> _screenshotDone;
  RenderSystem* _previous = nullptr;
  RenderQuality _quality = RenderQuality::Low;
  std::optional<AutoQuality> _auto;                   ///< set while the level is chosen from frame times
  std::chrono::steady_clock::time_point _lastPresent; ///< of the last frame that drew a pass
  bool _drewPass = false;                             ///< this frame
};

} // namespace vb
