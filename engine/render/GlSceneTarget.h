#pragma once

#include "engine/math/Rect.h"
#include "engine/render/GlShaderProgram.h"

#include <memory>

namespace vb {

/// The scene drawn into a texture, then copied into the window's back buffer through an edge-smoothing
/// pass before the interface is drawn over it. At the window's size, where neighbouring pixels differ
/// sharply in brightness the pass blends across the edge, so stair-stepped edges get their in-between
/// colours and flat areas pass through as they are; a smaller scene is scaled up with filtering instead,
/// which blends every edge on the way.
class GlSceneTarget {
public:
  /// Builds the smoothing program; null (with the reason in the log) when that fails.
  static std::unique_ptr<GlSceneTarget> Create();
  ~GlSceneTarget();
  GlSceneTarget(const GlSceneTarget&) = delete;
  GlSceneTarget& operator=(const GlSceneTarget&) = delete;

  /// Makes the buffers for a window this size, the scene `scale` of it along each side (reallocating
  /// only on a change); `on` false frees them.
  void Prepare(int width, int height, float scale, bool on);
  /// A window rectangle (pixels) where it lies in the scene's buffer.
  Rect ToScene(const Rect& window) const;
  /// True while there are buffers to draw into.
  bool active() const { return _framebuffer != 0; }
  /// Binds the framebuffer for drawing (the window's when there is none).
  void Bind() const;
  /// Draws the smoothed scene into the window's back buffer and leaves that bound for drawing.
  void Resolve() const;

private:
  GlSceneTarget(std::unique_ptr<GlShaderProgram> smoothing, std::unique_ptr<GlShaderProgram> scaling);
  void Free();
  bool scaled() const { return _width != _windowWidth || _height != _windowHeight; }

  std::unique_ptr<GlShaderProgram> _smoothing;
  std::unique_ptr<GlShaderProgram> _scaling;
  unsigned int _emptyArray = 0; ///< the full-screen triangle comes from the vertex index
  unsigned int _framebuffer = 0;
  unsigned int _color = 0;
  unsigned int _depth = 0;
  int _width = 0; ///< the scene's buffer
  int _height = 0;
  int _windowWidth = 0;
  int _windowHeight = 0;
};

} // namespace vb
