#include "engine/rig/VirtualCamera.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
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

Vec3 VirtualCamera::OffsetInWorld(const Vec3& anchor) const {
  if (offsetSpace == OffsetSpace::World || !lookAt) return followOffset;
  Vec3 ahead = lookAt->drawnPosition() - anchor;
  ahead.y = 0;
  // Right above (or below) the follow target the level direction is lost: keep the way it faces now.
  if (ahead.sqrMagnitude() < 0.25f) ahead = Vec3(transform().forward().x, 0, transform().forward().z);
  if (ahead.sqrMagnitude() < 1e-8f) ahead = Vec3::forward();
  return Quat::LookRotation(ahead) * followOffset;
}

Vec3 VirtualCamera::KeptInStandArea(const Vec3& position, const Vec3& anchor) const {
  if (standArea.size() == Vec3::zero() || standArea.Contains(position)) return position;
  Vec3 kept = standArea.ClosestPoint(position);
  // Pulled in level, the camera climbs so it stays as far from what it frames as it wanted to.
  const float wanted = (position - anchor).sqrMagnitude();
  const float level = (Vec3(kept.x, anchor.y, kept.z) - anchor).sqrMagnitude();
  if (wanted > level) kept.y = std::min(std::max(kept.y, anchor.y + std::sqrt(wanted - level)), standArea.max().y);
  return kept;
}

VirtualCamera::Aim VirtualCamera::Desired(float aspect) const {
  const auto lookPointFrom = [&](const Vec3& fallback) { return lookAt ? PlaceOf(*lookAt) + framingOffset : fallback; };
  if (!follow) return {transform().position(), lookPointFrom(transform().position() + transform().forward())};
  const Vec3 anchor = PlaceOf(*follow);
  const CameraTargetGroup* group = FramedGroup(*follow);
  if (!group) return {KeptInStandArea(anchor + OffsetInWorld(anchor), anchor), lookPointFrom(anchor)};
  const Vec3 offset = OffsetInWorld(anchor);
  const Vec3 direction = offset.sqrMagnitude() > 0 ? offset.normalized() : -transform().forward();
  const Quat view = Quat::LookRotation(-direction);
  float distance = std::max(offset.magnitude(), group->FramingDistance(view, fieldOfView, aspect));
  Vec3 center = anchor;
  if (maxDistance > 0 && distance > maxDistance) {
    distance = std::max(offset.magnitude(), maxDistance);
    center = group->LimitedCenter(view, fieldOfView, aspect, distance, leadRoom);
  }
  const Vec3 lookPoint = lookAt.get() == follow.get() ? center + framingOffset : lookPointFrom(center);
  return {KeptInStandArea(center + direction * distance, center), lookPoint};
}

void VirtualCamera::MoveTo(const Vec3& position, const Vec3& lookPoint) {
  transform().SetPosition(position);
  if (!lookAt) return;
  const Vec3 view = lookPoint - position;
  if (view.sqrMagnitude() > 1e-10f) transform().SetRotation(Quat::LookRotation(view));
}

void VirtualCamera::Place(float aspect) {
  const Aim aim = Desired(aspect);
  MoveTo(aim.position, aim.lookPoint);
}

void VirtualCamera::Track(float aspect, float deltaTime) {
  const Aim aim = Desired(aspect);
  const uint64_t frame = Time::frameCount() + 1;
  if (frame == _trackedFrame) deltaTime = 0;
  _trackedFrame = frame;
  const float closed = damping > 0 ? 1 - std::exp(-deltaTime / damping) : 1.0f;
  MoveTo(Vec3::Lerp(transform().position(), aim.position, closed), aim.lookPoint);
}

float VirtualCamera::heading() const {
  const Vec3 forward = transform().forward();
  Vec3 view{forward.x, 0, forward.z};
  if (follow && offsetSpace == OffsetSpace::BehindFollow && lookAt)
    view = lookAt->position() - follow->position();
  else if (follow && lookAt)
    view = -followOffset;
  if (view.x * view.x + view.z * view.z < 1e-8f) return 0;
  return std::atan2(view.x, view.z) * Mathf::Rad2Deg;
}

CameraState VirtualCamera::state() const { return {transform().position(), transform().rotation(), fieldOfView}; }

} // namespace vb
