#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec3.h"

#include <cstdint>

namespace vb {

/// A perspective camera looking along its entity's forward (+z). Screen points are pixels from the
/// lower-left corner of the screen (z: distance in front of the camera); viewport points run 0..1
/// over the camera's own rectangle. It sees from its drawn pose (Transform::drawnPosition), so a screen tag
/// placed with WorldToScreenPoint(target.drawnPosition()) sits on the body as drawn. Works the same with or
/// without a window.
class Camera : public Component {
public:
  float fieldOfView = 60;                        ///< vertical, degrees
  float nearClipPlane = 0.3f;                    ///< nearest distance drawn
  float farClipPlane = 1000;                     ///< farthest distance drawn
  Rect rect{0, 0, 1, 1};                         ///< normalised viewport on the screen
  uint32_t cullingMask = ~0u;                    ///< bit n set: entities on layer n are drawn
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1}; ///< what the viewport is cleared to
  bool clearColor = true;                        ///< false: keeps what earlier cameras drew (only depth is cleared)
  int depth = 0;                                 ///< cameras draw in ascending depth

  /// The first enabled camera on an active entity tagged "MainCamera", or null.
  static Camera* main();

  /// Width of the viewport in pixels.
  int pixelWidth() const;
  /// Height of the viewport in pixels.
  int pixelHeight() const;
  /// Pixel rectangle of the viewport on the screen.
  Rect pixelRect() const;
  /// Viewport width over height.
  float aspect() const;

  /// World to camera space (camera space is OpenGL's: looking down -z, so the picture is not mirrored).
  Matrix4x4 worldToCameraMatrix() const;
  /// OpenGL clip-space projection.
  Matrix4x4 projectionMatrix() const;

  /// Screen pixels of a world point; z is its distance in front of the camera (negative behind it).
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  /// Viewport position (0..1) of a world point; z as for screen points.
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  /// The world point at distance z in front of the camera that shows at these screen pixels.
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  /// The world point at distance z in front of the camera that shows at this viewport position.
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  /// Screen pixels to viewport position (z kept).
  Vec3 ScreenToViewportPoint(const Vec3& screen) const;
  /// Viewport position to screen pixels (z kept).
  Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
  /// The ray from the camera through a screen point.
  Ray ScreenPointToRay(const Vec3& screen) const;
  /// The ray from the near plane through a viewport position, heading away from the camera.
  Ray ViewportPointToRay(const Vec3& viewport) const;
};

} // namespace vb
