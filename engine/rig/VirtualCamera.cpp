#include "engine/rig/VirtualCamera.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/rig/CameraTargetGroup.h"

#include <algorithm>
#include <cmath>

namespace vb {
namespace {

uint64_t g_activations = 0;

// The group a target stands for, when it frames anything.
CameraTargetGroup* FramedGroup(const Transform& target) {
  CameraTargetGroup* group = target.entity().GetComponent<CameraTargetGroup>();
  return group && !group->isEmpty() ? group : nullptr;
}

// Where a target is drawn now (cameras follow what the player sees); a group is first moved to its weighted centre.
Vec3 PlaceOf(Transform& target) {
  if (CameraTargetGroup* group = FramedGroup(target)) group->UpdateTransform();
  return target.drawnPosition();
}

} // namespace

void VirtualCamera::OnEnable() { _activationOrder = ++g_activations; }

Vec3 VirtualCamera::DesiredPosition(float aspect) const {
  if (!follow) return transform().position();
  const Vec3 anchor = PlaceOf(*follow);
  const CameraTargetGroup* group = FramedGroup(*follow);
  if (!group) return anchor + followOffset;
  const Vec3 direction = followOffset.sqrMagnitude() > 0 ? followOffset.normalized() : -transform().forward();
  const Quat view = Quat::LookRotation(-direction);
  const float distance = std::max(followOffset.magnitude(), group->FramingDistance(view, fieldOfView, aspect));
  return anchor + direction * distance;
}

void VirtualCamera::MoveTo(const Vec3& position) {
  transform().SetPosition(position);
  if (!lookAt) return;
  const Vec3 view = PlaceOf(*lookAt) + framingOffset - position;
  if (view.sqrMagnitude() > 1e-10f) transform().SetRotation(Quat::LookRotation(view));
}

void VirtualCamera::Place(float aspect) { MoveTo(DesiredPosition(aspect)); }

void VirtualCamera::Track(float aspect, float deltaTime) {
  const Vec3 desired = DesiredPosition(aspect);
  const float closed = damping > 0 ? 1 - std::exp(-deltaTime / damping) : 1.0f;
  MoveTo(Vec3::Lerp(transform().position(), desired, closed));
}

CameraState VirtualCamera::state() const { return {transform().position(), transform().rotation(), fieldOfView}; }

} // namespace vb
