#include "engine/physics/RayQuery.h"

#include "engine/core/Entity.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

namespace vb {

RayQuery::RayQuery(const Ray& ray, float length, uint32_t layerMask, bool includeTriggers, bool keepAll)
    : _ray(ray),
      _length(length),
      _layerMask(layerMask),
      _includeTriggers(includeTriggers),
      _keepAll(keepAll) {
  // The default sub-simplex cast drifts by a thousandth over long rays; GJK keeps distances and normals exact.
  m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

bool RayQuery::Accepts(const Collider& collider) const {
  return (_includeTriggers || !collider.isTrigger()) && ((_layerMask >> collider.entity().layer()) & 1u) != 0;
}

bool RayQuery::needsCollision(btBroadphaseProxy* proxy) const {
  const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return object.getInternalType() == btCollisionObject::CO_RIGID_BODY || Accepts(*ColliderOf(object, -1));
}

btScalar RayQuery::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
  Collider* collider = ColliderOf(*result.m_collisionObject, child);
  if (!collider || !Accepts(*collider)) return m_closestHitFraction;
  const btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
  const float distance = result.m_hitFraction * _length;
  Keep({_ray.GetPoint(distance), FromBullet(normal).normalized(), distance, collider, &collider->entity()});
  if (_keepAll) return m_closestHitFraction;
  m_closestHitFraction = result.m_hitFraction;
  m_collisionObject = result.m_collisionObject;
  return result.m_hitFraction;
}

void RayQuery::Keep(const RaycastHit& hit) {
  // A mesh reports every triangle it crosses; a collider keeps its nearest.
  auto same = std::find_if(_hits.begin(), _hits.end(),
                           [&](const RaycastHit& kept) { return kept.collider == hit.collider || !_keepAll; });
  if (same == _hits.end())
    _hits.push_back(hit);
  else if (hit.distance < same->distance)
    *same = hit;
}

} // namespace vb
