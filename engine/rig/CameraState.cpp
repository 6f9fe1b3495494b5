#include "engine/rig/CameraState.h"

#include "engine/math/Mathf.h"

namespace vb {

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
  return {Vec3::Lerp(a.position, b.position, t), Quat::Slerp(a.rotation, b.rotation, t),
          Mathf::Lerp(a.fieldOfView, b.fieldOfView, t)};
}

} // namespace vb
