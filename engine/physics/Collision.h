#pragma once

#include "engine/math/Vec3.h"
#include "engine/physics/ContactPoint.h"

#include <vector>

namespace vb {

class Collider;
class Entity;
class RigidBody;

/// A contact between the receiver and another collider, as delivered to a ContactListener. The pointers are
/// valid during the callback; keep `Ref`s to hold on to the objects longer.
struct Collision {
  Collider* collider = nullptr;       ///< the other collider
  Entity* entity = nullptr;           ///< the other collider's entity
  RigidBody* rigidbody = nullptr;     ///< the other collider's body; null for a static collider
  std::vector<ContactPoint> contacts; ///< empty when the contact ends
  Vec3 relativeVelocity;              ///< the receiver's velocity minus the other's as the step began
  Vec3 impulse;                       ///< total impulse the step's solver applied to the receiver through the contact
};

} // namespace vb
