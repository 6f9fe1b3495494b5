#pragma once

// Engine-internal glue between the engine's math and Bullet's. Only physics sources include it (and Bullet);
// game code never sees Bullet.

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

#include <LinearMath/btTransform.h>

class btCollisionObject;
class btCollisionWorld;

namespace vb {

// Headers of Bullet's double build against its float libraries would be a silent mismatch.
static_assert(sizeof(btScalar) == sizeof(float), "the physics layer is built against Bullet's float build");

class Collider;

/// The engine's vector as Bullet's.
inline btVector3 ToBullet(const Vec3& v) { return {v.x, v.y, v.z}; }
/// The engine's rotation as Bullet's.
inline btQuaternion ToBullet(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
/// A pose as a Bullet transform.
inline btTransform ToBullet(const Vec3& position, const Quat& rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}
/// Bullet's vector as the engine's.
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
/// Bullet's rotation as the engine's.
inline Quat FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

/// The collider behind a Bullet object: a standalone collider's own, or the child `childIndex` of a body's
/// shape (a body of one collider ignores the index). Null for a body without colliders.
Collider* ColliderOf(const btCollisionObject& object, int childIndex);

/// Keeps an object's collision layer (held in its user index) equal to its entity's; a change re-files the
/// object in the broadphase so the layer matrix is asked again.
void FollowLayer(btCollisionWorld& world, btCollisionObject& object, int layer);

} // namespace vb
