#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace vb {

/// What a camera shows: where it stands, where it looks and how wide.
struct CameraState {
  Vec3 position;
  Quat rotation;
  float fieldOfView = 60; ///< vertical, degrees

  /// The state a fraction t of the way from a to b (position and field of view linearly, rotation along the short arc).
  static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

} // namespace vb
