#pragma once

#include "engine/physics/Collider.h"

namespace vb {

/// A capsule collider: a cylinder with half-ball ends, `height` long overall (ends included) along one of the
/// entity's own axes, around `center`.
class CapsuleCollider : public Collider {
public:
  /// The entity axis the capsule runs along.
  enum class Direction { X, Y, Z };

  float radius() const { return _radius; }
  void SetRadius(float radius);
  /// Overall length including both ends; never less than the diameter in effect.
  float height() const { return _height; }
  void SetHeight(float height);
  Direction direction() const { return _direction; }
  void SetDirection(Direction direction);

protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) override;

private:
  float _radius = 0.5f;
  float _height = 2.0f;
  Direction _direction = Direction::Y;
};

} // namespace vb
