#include "engine/physics/PoseRecord.h"

#include "engine/core/Transform.h"

namespace vb {

void PoseRecord::Take(const Transform& transform) {
  _position = transform.position();
  _rotation = transform.rotation();
  _version = transform.poseVersion();
  _taken = true;
}

// Exact comparison: the approximate operators would miss small moves and turns made by game code.
bool PoseRecord::Matches(const Transform& transform) const {
  // Nothing moved it since: the pose is the one taken, without working it out through the parents.
  if (_taken && transform.poseVersion() == _version) return true;
  const Vec3 p = transform.position();
  const Quat q = transform.rotation();
  return p.x == _position.x && p.y == _position.y && p.z == _position.z && q.x == _rotation.x && q.y == _rotation.y &&
         q.z == _rotation.z && q.w == _rotation.w;
}

} // namespace vb
