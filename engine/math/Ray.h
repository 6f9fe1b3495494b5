#pragma once

#include "engine/math/Vec3.h"

#include <iosfwd>

namespace vb {

/// A half-line from an origin along a unit direction.
struct Ray {
  Vec3 origin;
  Vec3 direction = Vec3::forward();

  /// From the origin along +z.
  constexpr Ray() = default;
  /// The ray from origin along direction (normalised here).
  Ray(const Vec3& origin_, const Vec3& direction_) : origin(origin_), direction(direction_.normalized()) {}

  /// The point distance units along the ray.
  constexpr Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Writes "Origin: (x, y, z), Dir: (x, y, z)".
std::ostream& operator<<(std::ostream& out, const Ray& ray);

} // namespace vb
