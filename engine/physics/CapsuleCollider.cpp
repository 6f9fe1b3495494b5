#include "engine/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

namespace vb {

void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction direction) {
  _direction = direction;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vec3& scale) {
  const int axis = static_cast<int>(_direction);
  const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float radius = std::fabs(_radius) * across;
  if (!(radius > 0.0f)) return nullptr;
  // Bullet measures the straight part only.
  const float straight = std::max(0.0f, std::fabs(_height) * scale[axis] - 2.0f * radius);
  switch (_direction) {
  case Direction::X:
    return std::make_unique<btCapsuleShapeX>(radius, straight);
  case Direction::Y:
    return std::make_unique<btCapsuleShape>(radius, straight);
  case Direction::Z:
    return std::make_unique<btCapsuleShapeZ>(radius, straight);
  }
  return nullptr;
}

} // namespace vb
