#include "engine/physics/BulletBridge.h"

#include "engine/physics/RigidBody.h"

#include <btBulletCollisionCommon.h>

namespace vb {

Collider* ColliderOf(const btCollisionObject& object, int childIndex) {
  if (object.getInternalType() == btCollisionObject::CO_RIGID_BODY)
    return static_cast<const RigidBody*>(object.getUserPointer())->ColliderAt(childIndex);
  return static_cast<Collider*>(object.getUserPointer());
}

void FollowLayer(btCollisionWorld& world, btCollisionObject& object, int layer) {
  if (object.getUserIndex() == layer) return;
  object.setUserIndex(layer);
  world.refreshBroadphaseProxy(&object);
}

} // namespace vb
