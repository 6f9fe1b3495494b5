#pragma once

#include "engine/math/Vec3.h"

namespace vb {

/// One point of a contact, as the receiving collider sees it.
struct ContactPoint {
  Vec3 point;           ///< world position, midway between the two surfaces
  Vec3 normal;          ///< unit normal pointing from the other collider towards the receiver
  float separation = 0; ///< distance between the surfaces; negative while they overlap
};

} // namespace vb
