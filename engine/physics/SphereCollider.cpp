#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace vb {

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vec3& scale) {
  const float radius = std::fabs(_radius) * std::max({scale.x, scale.y, scale.z});
  if (!(radius > 0.0f)) return nullptr;
  return std::make_unique<btSphereShape>(radius);
}

} // namespace vb
