#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vec3.h"

#include <iosfwd>

namespace vb {

/// An axis-aligned box given by its centre and half-size.
struct Bounds {
  Vec3 center;
  Vec3 extents;

  /// An empty box at the origin.
  constexpr Bounds() = default;
  /// The box around center with the full size given.
  constexpr Bounds(const Vec3& center_, const Vec3& size) : center(center_), extents(size * 0.5f) {}

  /// Full size (twice the extents).
  constexpr Vec3 size() const { return extents * 2.0f; }
  /// The corner with the smallest coordinates.
  constexpr Vec3 min() const { return center - extents; }
  /// The corner with the largest coordinates.
  constexpr Vec3 max() const { return center + extents; }
  /// Re-places the box to span from min to max.
  void SetMinMax(const Vec3& min, const Vec3& max);
  /// True when point is inside or on the surface.
  bool Contains(const Vec3& point) const;
  /// Grows the box just enough to hold point.
  void Encapsulate(const Vec3& point);
  /// Grows the box just enough to hold another box.
  void Encapsulate(const Bounds& other);
  /// Grows the size by amount along every axis.
  void Expand(float amount) { extents += Vec3::one() * (amount * 0.5f); }
  /// Grows the size by amount per axis.
  void Expand(const Vec3& amount) { extents += amount * 0.5f; }
  /// True when the two boxes overlap or touch.
  bool Intersects(const Bounds& other) const;
  /// Squared distance from point to the box; 0 inside.
  float SqrDistance(const Vec3& point) const;
  /// The point of the box nearest to point (point itself when inside).
  Vec3 ClosestPoint(const Vec3& point) const;
  /// True when the ray meets the box; distance is where it enters, 0 when the origin is inside or on a miss.
  bool IntersectRay(const Ray& ray, float& distance) const;
  /// True when a sphere of `radius` moved in a straight line from `from` to `to` comes within the box
  /// grown by that radius (a little more than the sphere's exact sweep near the box's edges).
  bool IntersectsSweep(const Vec3& from, const Vec3& to, float radius) const;
  /// The box round this one's eight corners carried by `transform`.
  Bounds TransformedBy(const Matrix4x4& transform) const;
};

/// Writes "Center: (x, y, z), Extents: (x, y, z)".
std::ostream& operator<<(std::ostream& out, const Bounds& bounds);

} // namespace vb
