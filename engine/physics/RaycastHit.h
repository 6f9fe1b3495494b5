#pragma once

#include "engine/math/Vec3.h"

namespace vb {

class Collider;
class Entity;

/// Where a ray met a collider. The pointers are valid until the end of the frame.
struct RaycastHit {
  Vec3 point;                   ///< world point of the hit
  Vec3 normal;                  ///< unit surface normal at the hit
  float distance = 0;           ///< distance from the ray's origin
  Collider* collider = nullptr; ///< the collider that was hit
  Entity* entity = nullptr;     ///< its entity
};

} // namespace vb
