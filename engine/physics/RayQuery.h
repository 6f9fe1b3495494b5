#pragma once

// Engine-internal: ray casts against the Bullet world.

#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

namespace vb {

/// Collects the hits of one ray cast, filtered by layer mask and trigger flag: the nearest one, or the nearest
/// of each collider.
class RayQuery final : public btCollisionWorld::RayResultCallback {
public:
  /// A query along `ray` whose Bullet segment is `length` long.
  RayQuery(const Ray& ray, float length, uint32_t layerMask, bool includeTriggers, bool keepAll);

  /// The hits found; at most one unless every hit was asked for.
  const std::vector<RaycastHit>& hits() const { return _hits; }
  std::vector<RaycastHit>& hits() { return _hits; }

  /// Skips standalone colliders the filter rules out before Bullet tests their shapes.
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  /// Keeps a hit that passes the filter; returns the fraction beyond which hits no longer matter.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

private:
  bool Accepts(const Collider& collider) const;
  void Keep(const RaycastHit& hit);

  Ray _ray;
  float _length;
  uint32_t _layerMask;
  bool _includeTriggers;
  bool _keepAll;
  std::vector<RaycastHit> _hits;
};

} // namespace vb
