#include "engine/rig/CameraTargetGroup.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace vb {
namespace {

bool Counts(const CameraTargetGroup::Target& member) { return member.weight > 0 && member.target; }

} // namespace

bool CameraTargetGroup::isEmpty() const { return std::none_of(targets.begin(), targets.end(), Counts); }

Vec3 CameraTargetGroup::weightedCenter() const {
  Vec3 sum;
  float weights = 0;
  for (const Target& member : targets)
    if (Counts(member)) {
      sum += member.target->drawnPosition() * member.weight;
      weights += member.weight;
    }
  return weights > 0 ? sum / weights : transform().position();
}

Bounds CameraTargetGroup::boundingBox() const {
  Bounds box(weightedCenter(), Vec3::zero());
  bool first = true;
  for (const Target& member : targets)
    if (Counts(member)) {
      const Bounds sphere(member.target->drawnPosition(), Vec3::one() * (member.radius * 2));
      if (first)
        box = sphere;
      else
        box.Encapsulate(sphere);
      first = false;
    }
  return box;
}

float CameraTargetGroup::FramingDistance(const Quat& view, float verticalFov, float aspect) const {
  return DistanceAbout(weightedCenter(), view, verticalFov, aspect, false);
}

float CameraTargetGroup::DistanceAbout(const Vec3& center, const Quat& view, float verticalFov, float aspect, bool firstOnly,
                                       float room) const {
  // A sphere at (x, y) across the view and z along it stays inside a side of the view cone of half
  // angle a when the camera stands at least r / sin(a) + |x| / tan(a) - z back from the centre.
  const float tanVertical = std::tan(verticalFov * 0.5f * Mathf::Deg2Rad);
  const float tanHorizontal = tanVertical * aspect;
  const auto sinOf = [](float tangent) { return tangent / std::sqrt(1 + tangent * tangent); };
  const Vec3 right = view * Vec3::right(), up = view * Vec3::up(), forward = view * Vec3::forward();
  float distance = 0;
  for (const Target& member : targets) {
    if (!Counts(member)) continue;
    const Vec3 p = member.target->drawnPosition() - center;
    const float z = Vec3::Dot(p, forward);
    const float radius = firstOnly ? member.radius * room : member.radius;
    const float across = std::abs(Vec3::Dot(p, right)) / tanHorizontal + radius / sinOf(tanHorizontal);
    const float upward = std::abs(Vec3::Dot(p, up)) / tanVertical + radius / sinOf(tanVertical);
    distance = std::max(distance, std::max(across, upward) - z);
    if (firstOnly) break;
  }
  return distance;
}

Vec3 CameraTargetGroup::LimitedCenter(const Quat& view, float verticalFov, float aspect, float maxDistance,
                                      float leadRoom) const {
  const Vec3 center = weightedCenter();
  if (DistanceAbout(center, view, verticalFov, aspect, false) <= maxDistance) return center;
  const auto first = std::find_if(targets.begin(), targets.end(), Counts);
  const Vec3 lead = first->target->drawnPosition();
  // Bisect the share of the way from the first target to the centre at which that target still fits,
  // no deeper in the view than a quarter past the limit (so it keeps its size on screen).
  const Vec3 forward = view * Vec3::forward();
  float fits = 0, fails = 1;
  for (int step = 0; step < 16; ++step) {
    const float share = (fits + fails) * 0.5f;
    const Vec3 at = Vec3::Lerp(lead, center, share);
    const bool inView = DistanceAbout(at, view, verticalFov, aspect, true, leadRoom) <= maxDistance &&
                        Vec3::Dot(lead - at, forward) <= maxDistance * 0.25f;
    (inView ? fits : fails) = share;
  }
  return Vec3::Lerp(lead, center, fits);
}

void CameraTargetGroup::UpdateTransform() { transform().SetPosition(weightedCenter()); }

} // namespace vb
