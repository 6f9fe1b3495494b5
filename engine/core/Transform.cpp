#include "engine/core/Transform.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <algorithm>

namespace vb {

Transform::Transform() = default;

// The hierarchy is not copied: whoever copies a tree links the copies itself.
Transform::Transform(const Transform& other)
    : Component(other),
      _localPosition(other._localPosition),
      _localRotation(other._localRotation),
      _localScale(other._localScale) {}

void Transform::MarkChanged() {
  _hasChanged = true;
  _localToWorldKnown = false;
  ++_poseVersion;
  _stepMotion.current = false;
  for (Transform* child : _children) child->MarkChanged();
}

Vec3 Transform::position() const {
  return _parent ? _parent->localToWorldMatrix().MultiplyPoint3x4(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vec3& position) {
  SetLocalPosition(_parent ? _parent->worldToLocalMatrix().MultiplyPoint3x4(position) : position);
}

void Transform::SetLocalPosition(const Vec3& position) {
  _localPosition = position;
  MarkChanged();
}

Quat Transform::rotation() const { return _parent ? _parent->rotation() * _localRotation : _localRotation; }

void Transform::SetRotation(const Quat& rotation) {
  SetLocalRotation(_parent ? Quat::Inverse(_parent->rotation()) * rotation : rotation);
}

void Transform::SetLocalRotation(const Quat& rotation) {
  _localRotation = rotation.normalized();
  MarkChanged();
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vec3 Transform::eulerAngles() const { return rotation().eulerAngles(); }
void Transform::SetEulerAngles(const Vec3& degrees) { SetRotation(Quat::Euler(degrees)); }
Vec3 Transform::localEulerAngles() const { return _localRotation.eulerAngles(); }
void Transform::SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Quat::Euler(degrees)); }

void Transform::SetLocalScale(const Vec3& scale) {
  _localScale = scale;
  MarkChanged();
}

Vec3 Transform::lossyScale() const { return _parent ? Vec3::Scale(_parent->lossyScale(), _localScale) : _localScale; }

Vec3 Transform::forward() const { return rotation() * Vec3::forward(); }
Vec3 Transform::right() const { return rotation() * Vec3::right(); }
Vec3 Transform::up() const { return rotation() * Vec3::up(); }
void Transform::SetForward(const Vec3& direction) { SetRotation(Quat::LookRotation(direction)); }

void Transform::ForgetWorldMatrix() {
  _localToWorldKnown = false;
  ++_poseVersion;
  for (Transform* child : _children) child->ForgetWorldMatrix();
}

void Transform::Detach() {
  if (!_parent) return;
  std::erase(_parent->_children, this);
  _parent = nullptr;
  ForgetWorldMatrix();
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return true;
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("Transform", "cannot parent '" + name() + "' under its own descendant '" + parent->name() + "'");
    return false;
  }
  const Vec3 worldPosition = position();
  const Quat worldRotation = rotation();
  const Vec3 worldScale = lossyScale();
  Detach();
  _parent = parent;
  if (parent) {
    parent->_children.push_back(this);
    if (&parent->entity().scene() != &entity().scene()) entity().scene().MoveSubtreeTo(entity(), parent->entity().scene());
  }
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const Vec3 parentScale = parent ? parent->lossyScale() : Vec3::one();
    auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
    SetLocalScale(
        {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y), divide(worldScale.z, parentScale.z)});
  }
  MarkChanged();
  entity().RefreshActiveInHierarchy();
  return true;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return _children[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : _children) {
    if (child->name() != head) continue;
    if (slash == std::string_view::npos) return child;
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &other) return true;
  return false;
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
  const Vec3 direction = target - position();
  if (direction.sqrMagnitude() > 0) SetRotation(Quat::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vec3& worldUp) { LookAt(target.position(), worldUp); }

void Transform::Translate(const Vec3& translation, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space relativeTo) {
  const Quat turn = Quat::Euler(eulerDegrees);
  if (relativeTo == Space::Self)
    SetLocalRotation(_localRotation * turn);
  else
    SetRotation(turn * rotation());
}

void Transform::Rotate(const Vec3& axis, float degrees, Space relativeTo) {
  const Quat turn = Quat::AngleAxis(degrees, axis);
  if (relativeTo == Space::Self)
    SetLocalRotation(_localRotation * turn);
  else
    SetRotation(turn * rotation());
}

Matrix4x4 Transform::localToWorldMatrix() const {
  if (!_localToWorldKnown) {
    const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    _localToWorld = _parent ? _parent->localToWorldMatrix() * local : local;
    _localToWorldKnown = true;
  }
  return _localToWorld;
}

void Transform::RecordStepMotion(const Vec3& fromPosition, const Quat& fromRotation, double stepTime) {
  _stepMotion = {fromPosition, fromRotation, stepTime, true};
}

void Transform::SetDrawnPose(const Vec3& position, const Quat& rotation) { _drawnPose = {position, rotation, true}; }

const Transform* Transform::StepMover() const {
  const double lastStep = World::Current().time().fixedTime;
  for (const Transform* t = this; t; t = t->_parent)
    if (t->_drawnPose.set || (t->_stepMotion.current && t->_stepMotion.stepTime == lastStep)) return t;
  return nullptr;
}

float Transform::StepFraction() const {
  // The frame's time lies between the last step and the next; drawing the pose as far between the last
  // step's start and end shows the motion evenly, whatever the mix of frames and steps.
  const TimeState& time = World::Current().time();
  return static_cast<float>(std::clamp((time.time - _stepMotion.stepTime) / time.fixedDeltaTime, 0.0, 1.0));
}

Quat Transform::DrawTurn(float fraction) const {
  const Quat to = rotation();
  if (_drawnPose.set) return _drawnPose.rotation * Quat::Inverse(to);
  return Quat::Slerp(_stepMotion.fromRotation, to, fraction) * Quat::Inverse(to);
}

Matrix4x4 Transform::DrawOffset() const {
  const float fraction = _drawnPose.set ? 1.0f : StepFraction();
  const Vec3 to = position();
  const Vec3 drawn = _drawnPose.set ? _drawnPose.position : Vec3::LerpUnclamped(_stepMotion.fromPosition, to, fraction);
  return Matrix4x4::Translate(drawn) * Matrix4x4::Rotate(DrawTurn(fraction)) * Matrix4x4::Translate(-to);
}

Vec3 Transform::drawnPosition() const {
  const Transform* mover = StepMover();
  return mover ? mover->DrawOffset().MultiplyPoint3x4(position()) : position();
}

Quat Transform::drawnRotation() const {
  const Transform* mover = StepMover();
  return mover ? mover->DrawTurn(mover->StepFraction()) * rotation() : rotation();
}

Matrix4x4 Transform::drawnLocalToWorldMatrix() const {
  const Transform* mover = StepMover();
  return mover ? mover->DrawOffset() * localToWorldMatrix() : localToWorldMatrix();
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
Vec3 Transform::TransformPoint(const Vec3& point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }
Vec3 Transform::InverseTransformPoint(const Vec3& point) const { return worldToLocalMatrix().MultiplyPoint3x4(point); }
Vec3 Transform::TransformDirection(const Vec3& direction) const { return rotation() * direction; }
Vec3 Transform::InverseTransformDirection(const Vec3& direction) const { return Quat::Inverse(rotation()) * direction; }
Vec3 Transform::TransformVector(const Vec3& vector) const { return localToWorldMatrix().MultiplyVector(vector); }
Vec3 Transform::InverseTransformVector(const Vec3& vector) const { return worldToLocalMatrix().MultiplyVector(vector); }

} // namespace vb
