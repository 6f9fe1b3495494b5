#pragma once

#include "engine/physics/Collider.h"

namespace vb {

/// A box collider: `size` along the entity's own axes, around `center`.
class BoxCollider : public Collider {
public:
  /// Edge lengths in the entity's own axes (before its scale).
  Vec3 size() const { return _size; }
  void SetSize(const Vec3& size);

protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) override;

private:
  Vec3 _size = Vec3::one();
};

} // namespace vb
