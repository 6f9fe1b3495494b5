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
/// over the camera's own rectangle. Works the same with or without a window.
class Camera : public Component {
public:
  float fieldOfView = 60;     ///< vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Rect rect{0, 0, 1, 1};       ///< normalised viewport on the screen
  uint32_t cullingMask = ~0u;  ///< bit n set: entities on layer n are drawn
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  bool clearColor = true;      ///< false: keeps what earlier cameras drew (only depth is cleared)
  int depth = 0;               ///< cameras draw in ascending depth

  /// The first enabled camera on an active entity tagged "MainCamera", or null.
  static Camera* main();

  int pixelWidth() const;
  int pixelHeight() const;
  /// Pixel rectangle of the viewport on the screen.
  Rect pixelRect() const;
  float aspect() const;

  /// World to camera space (camera space is OpenGL's: looking down -z, so the picture is not mirrored).
  Matrix4x4 worldToCameraMatrix() const;
  /// OpenGL clip-space projection.
  Matrix4x4 projectionMatrix() const;

  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  Vec3 ScreenToViewportPoint(const Vec3& screen) const;
  Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
  /// The ray from the camera through a screen point.
  Ray ScreenPointToRay(const Vec3& screen) const;
  Ray ViewportPointToRay(const Vec3& viewport) const;
};

} // namespace vb
