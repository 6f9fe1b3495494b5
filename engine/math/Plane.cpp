#include "engine/math/Plane.h"

#include "engine/math/Mathf.h"

namespace vb {

Plane::Plane(const Vec3& inNormal, const Vec3& point) { SetNormalAndPosition(inNormal, point); }

Plane::Plane(const Vec3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}

void Plane::SetNormalAndPosition(const Vec3& inNormal, const Vec3& point) {
  normal = inNormal.normalized();
  distance = -Vec3::Dot(normal, point);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float along = Vec3::Dot(ray.direction, normal);
  if (Mathf::Approximately(along, 0.0f)) {
    enter = 0.0f;
    return false;
  }
  enter = -GetDistanceToPoint(ray.origin) / along;
  return enter >= 0.0f;
}

} // namespace vb
