#pragma once

#include "engine/render/GlShaderProgram.h"

#include <memory>

namespace vb {

/// The scene drawn into a texture, then copied into the window's back buffer through an edge-smoothing
/// pass before the interface is drawn over it. Where neighbouring pixels differ sharply in brightness
/// the pass blends across the edge, so stair-stepped edges get their in-between colours; flat areas
/// pass through as they are.
class GlSceneTarget {
public:
  /// Builds the smoothing program; null (with the reason in the log) when that fails.
  static std::unique_ptr<GlSceneTarget> Create();
  ~GlSceneTarget();
  GlSceneTarget(const GlSceneTarget&) = delete;
  GlSceneTarget& operator=(const GlSceneTarget&) = delete;

  /// Makes the buffers this size (reallocating only on a change); `on` false frees them.
  void Prepare(int width, int height, bool on);
  /// True while there are buffers to draw into.
  bool active() const { return _framebuffer != 0; }
  /// Binds the framebuffer for drawing (the window's when there is none).
  void Bind() const;
  /// Draws the smoothed scene into the window's back buffer and leaves that bound for drawing.
  void Resolve() const;

private:
  explicit GlSceneTarget(std::unique_ptr<GlShaderProgram> program);
  void Free();

  std::unique_ptr<GlShaderProgram> _program;
  unsigned int _emptyArray = 0; ///< the full-screen triangle comes from the vertex index
  unsigned int _framebuffer = 0;
  unsigned int _color = 0;
  unsigned int _depth = 0;
  int _width = 0;
  int _height = 0;
};

} // namespace vb
