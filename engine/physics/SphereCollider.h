#pragma once

#include "engine/physics/Collider.h"

namespace vb {

/// A ball collider of `radius` around `center`; the entity's largest scale axis scales it.
class SphereCollider : public Collider {
public:
  float radius() const { return _radius; }
  void SetRadius(float radius);

protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) override;

private:
  float _radius = 0.5f;
};

} // namespace vb
