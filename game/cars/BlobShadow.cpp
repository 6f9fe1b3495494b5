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
  const vb::Quat turn = _parent->drawnRotation();
  if (_placed && followed == _followed && turn == _turn) return;
  _followed = followed;
  _turn = turn;
  _placed = true;
  _pos = {followed.x, _y, followed.z};
  transform().SetPositionAndRotation(_pos, vb::Quat::Euler(0, MathUtil::VectorToAngleXZ(turn * vb::Vec3::forward()), 0));
}
