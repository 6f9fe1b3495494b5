#include "game/cars/BlobShadow.h"

#include "engine/core/Transform.h"
#include "game/shell/MathUtil.h"

void BlobShadow::Awake() {
  if (!_parent) _parent = transform().parent();
  _y = transform().position().y;
  _pos = transform().position();
}

// After every frame update, so the shadow sits under the pose the object ends the frame in.
void BlobShadow::LateUpdate() {
  if (!_parent) return;
  const vb::Vec3 followed = _parent->position();
  _pos = {followed.x, _y, followed.z};
  transform().SetPositionAndRotation(_pos, vb::Quat::Euler(0, MathUtil::VectorToAngleXZ(_parent->forward()), 0));
}
