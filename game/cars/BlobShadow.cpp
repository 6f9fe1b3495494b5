#include "game/cars/BlobShadow.h"

#include "engine/core/Transform.h"
#include "game/shell/MathUtil.h"

void BlobShadow::Awake() {
  if (!_parent) _parent = transform().parent();
  _y = transform().position().y;
  _pos = transform().position();
}

// After every frame update, under the pose the object is drawn at this frame (a body moved by physics is
// drawn between its last two steps; a shadow written at the simulated pose would run ahead of it). A parked
// object's shadow is not written again (most cars stand still in the menus and beside the pitch).
void BlobShadow::LateUpdate() {
  if (!_parent) return;
  const vb::Vec3 followed = _parent->drawnPosition();
  const float yaw = MathUtil::VectorToAngleXZ(_parent->drawnRotation() * vb::Vec3::forward());
  const vb::Vec3 pos{followed.x, _y, followed.z};
  if (_placed && pos == _pos && yaw == _yaw) return;
  _pos = pos;
  _yaw = yaw;
  _placed = true;
  transform().SetPositionAndRotation(_pos, vb::Quat::Euler(0, yaw, 0));
}
