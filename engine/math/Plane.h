#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vec3.h"

namespace vb {

/// An infinite plane: the points p with Dot(normal, p) + distance == 0.
struct Plane {
  Vec3 normal = Vec3::up();
  float distance = 0.0f;

  /// The floor plane: normal +y through the origin.
  constexpr Plane() = default;
  /// The plane with this normal (normalised here) through point.
  Plane(const Vec3& inNormal, const Vec3& point);
  /// The plane with this normal (normalised here) at signed distance d along it from the origin.
  Plane(const Vec3& inNormal, float d);

  /// Re-places the plane: this normal (normalised here), through point.
  void SetNormalAndPosition(const Vec3& inNormal, const Vec3& point);
  /// Signed distance from the plane to point, positive on the side the normal points to.
  float GetDistanceToPoint(const Vec3& point) const { return Vec3::Dot(normal, point) + distance; }
  /// True when point lies on the side the normal points to.
  bool GetSide(const Vec3& point) const { return GetDistanceToPoint(point) > 0.0f; }
  /// The point of the plane nearest to point.
  Vec3 ClosestPointOnPlane(const Vec3& point) const { return point - normal * GetDistanceToPoint(point); }
  /// Where the ray's line meets the plane: enter is the distance along the ray. False with enter 0 when the
  /// ray runs parallel to the plane, false with a negative enter when the plane lies behind the origin.
  bool Raycast(const Ray& ray, float& enter) const;
};

} // namespace vb
