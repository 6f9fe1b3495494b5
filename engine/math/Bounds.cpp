#include "engine/math/Bounds.h"

#include "engine/math/Mathf.h"

#include <ostream>
#include <utility>

namespace vb {

void Bounds::SetMinMax(const Vec3& min, const Vec3& max) {
  extents = (max - min) * 0.5f;
  center = min + extents;
}

bool Bounds::Contains(const Vec3& point) const { return SqrDistance(point) == 0.0f; }

void Bounds::Encapsulate(const Vec3& point) { SetMinMax(Vec3::Min(min(), point), Vec3::Max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) { SetMinMax(Vec3::Min(min(), other.min()), Vec3::Max(max(), other.max())); }

bool Bounds::Intersects(const Bounds& other) const {
  const Vec3 lo = min(), hi = max(), otherLo = other.min(), otherHi = other.max();
  return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y && lo.z <= otherHi.z &&
         hi.z >= otherLo.z;
}

float Bounds::SqrDistance(const Vec3& point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }

Vec3 Bounds::ClosestPoint(const Vec3& point) const {
  const Vec3 lo = min(), hi = max();
  return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y), Mathf::Clamp(point.z, lo.z, hi.z)};
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  // Slab test: the ray is inside the box between the latest entry and the earliest exit over the three axes.
  const Vec3 lo = min(), hi = max();
  distance = 0.0f;
  float enter = 0.0f;
  float exit = Mathf::Infinity;
  for (int axis = 0; axis < 3; ++axis) {
    const float origin = ray.origin[axis];
    const float direction = ray.direction[axis];
    if (direction == 0.0f) {
      if (origin < lo[axis] || origin > hi[axis]) {
        return false;
      }
      continue;
    }
    float t0 = (lo[axis] - origin) / direction;
    float t1 = (hi[axis] - origin) / direction;
    if (t0 > t1) {
      std::swap(t0, t1);
    }
    enter = Mathf::Max(enter, t0);
    exit = Mathf::Min(exit, t1);
    if (enter > exit) {
      return false;
    }
  }
  distance = enter;
  return true;
}

bool Bounds::IntersectsSweep(const Vec3& from, const Vec3& to, float radius) const {
  Bounds grown = *this;
  grown.Expand(2.0f * radius);
  const Vec3 path = to - from;
  const float length = path.magnitude();
  if (length <= 0.0f) return grown.Contains(from);
  float entry = 0.0f;
  return grown.IntersectRay(Ray(from, path), entry) && entry <= length;
}

Bounds Bounds::TransformedBy(const Matrix4x4& transform) const {
  const Vec3 lo = min(), hi = max();
  Bounds carried(transform.MultiplyPoint3x4(lo), Vec3::zero());
  for (int corner = 1; corner < 8; ++corner)
    carried.Encapsulate(
        transform.MultiplyPoint3x4({corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z}));
  return carried;
}

std::ostream& operator<<(std::ostream& out, const Bounds& bounds) {
  return out << "Center: " << bounds.center << ", Extents: " << bounds.extents;
}

} // namespace vb
