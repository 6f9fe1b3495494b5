#include "game/shell/MathUtil.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/services/Digest.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

const vb::Plane MathUtil::GROUND_PLANE(vb::Vec3::up(), vb::Vec3::zero());
const vb::Plane MathUtil::FLIGHT_PLANE(vb::Vec3::up(), vb::Vec3(0.0f, 5.0f, 0.0f));

namespace {

/// Centre of a rectangle relative to its pivot.
vb::Vec2 PivotToCentre(const vb::RectTransform& rectTransform) {
  const vb::Rect rect = rectTransform.rect();
  return {rect.width * 0.5f + rect.xMin(), rect.height * 0.5f + rect.yMin()};
}

/// atan2(a, b) in degrees, normalised to [-180, 180]; 0 when both are within Epsilon of zero.
float HeadingOf(float a, float b) {
  if (MathUtil::IsZero(a) && MathUtil::IsZero(b)) {
    return 0.0f;
  }
  // Double precision lands atan2(0, -1) on exactly 180 rather than a hair past it.
  constexpr double RAD_TO_DEG = 180.0 / 3.14159265358979323846;
  return MathUtil::NormalizeAngle180(float(std::atan2(double(a), double(b)) * RAD_TO_DEG));
}

} // namespace

int MathUtil::AddToCount(int count, long long change) {
  // Both terms are far inside the 64-bit range, so the sum itself cannot overflow.
  return static_cast<int>(std::clamp<long long>(count + change, 0, std::numeric_limits<int>::max()));
}

float MathUtil::LerpBetween(float outputFrom, float outputTo, float inFrom, float inTo, float input) {
  return vb::Mathf::Lerp(outputFrom, outputTo, vb::Mathf::InverseLerp(inFrom, inTo, input));
}

float MathUtil::NormalizeAngle360(float angle) {
  while (angle >= 360.0f) {
    angle -= 360.0f;
  }
  while (angle < 0.0f) {
    angle += 360.0f;
  }
  return angle;
}

float MathUtil::NormalizeAngle180(float angle) {
  while (angle > 180.0f) {
    angle -= 360.0f;
  }
  while (angle < -180.0f) {
    angle += 360.0f;
  }
  return angle;
}

vb::Vec3 MathUtil::NormalizeAngle180(const vb::Vec3& vEuler) {
  return {NormalizeAngle180(vEuler.x), NormalizeAngle180(vEuler.y), NormalizeAngle180(vEuler.z)};
}

float MathUtil::VectorToAngle(const vb::Vec2& vector) { return HeadingOf(vector.x, vector.y); }

float MathUtil::VectorToAngleXZ(const vb::Vec3& vector) { return HeadingOf(vector.x, vector.z); }

float MathUtil::Distance(float x1, float y1, float x2, float y2) { return std::sqrt(DistanceSq(x1, y1, x2, y2)); }

float MathUtil::DistanceSq(float x1, float y1, float x2, float y2) {
  const float dx = x1 - x2;
  const float dy = y1 - y2;
  return dx * dx + dy * dy;
}

float MathUtil::Distance_XZ(const vb::Vec3& p1, const vb::Vec3& p2) { return std::sqrt(DistanceSq_XZ(p1, p2)); }

float MathUtil::DistanceSq_XZ(const vb::Vec3& pos1, const vb::Vec3& pos2) { return DistanceSq(pos1.x, pos1.z, pos2.x, pos2.z); }

float MathUtil::Magnitude_XZ(const vb::Vec3& vec) { return std::sqrt(MagnitudeSq_XZ(vec)); }

vb::Vec3 MathUtil::RotatedVector(const vb::Vec3& src, float angle, const vb::Vec3& axis) {
  return vb::Quat::AngleAxis(angle, axis) * src;
}

vb::Vec3 MathUtil::NormalizeToLength(const vb::Vec3& vec, float length) { return vec.normalized() * length; }

bool MathUtil::IsValidVector2(const vb::Vec2& vec) { return !std::isnan(vec.x) && !std::isnan(vec.y); }

bool MathUtil::IsValidVector3(const vb::Vec3& vec) { return !std::isnan(vec.x) && !std::isnan(vec.y) && !std::isnan(vec.z); }

bool MathUtil::IsSameDir(const vb::Vec3& vecA, const vb::Vec3& vecB, float minTolerance) {
  if (minTolerance == 0.0f) {
    return vb::Vec3::Dot(vecA, vecB) > 0.0f;
  }
  const vb::Vec3 a = vecA.normalized();
  const vb::Vec3 b = vecB.normalized();
  // Checked explicitly: a zero vector's dot of 0 would otherwise pass a negative tolerance.
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) {
    return false;
  }
  return vb::Vec3::Dot(a, b) > minTolerance;
}

bool MathUtil::IsInFront(const vb::Transform& t1, const vb::Transform& t2, float minTolerance) {
  return IsSameDir(t1.forward(), t2.position() - t1.position(), minTolerance);
}

int MathUtil::SortRaycastHit_ByDist_Ascending(const vb::RaycastHit& x, const vb::RaycastHit& y) {
  return x.distance < y.distance ? -1 : 1;
}

std::string MathUtil::Md5Sum(std::string_view strToEncrypt) { return vb::Digest::Md5Hex(strToEncrypt); }

const vb::Vec3& MathUtil::SCREEN_CENTER() {
  static const vb::Vec3 centre(static_cast<float>(vb::Screen::width()) * 0.5f, static_cast<float>(vb::Screen::height()) * 0.5f,
                               0.0f);
  return centre;
}

vb::Ray MathUtil::RayFromScreenPos(const vb::Vec3& screenPos) {
  const vb::Camera* camera = vb::Camera::main();
  if (!camera) {
    vb::Log::Error("MathUtil", "no main camera to cast a screen ray from");
    return {};
  }
  return camera->ScreenPointToRay(screenPos);
}

vb::Vec3 MathUtil::ScreenToWorld(const vb::Vec3& scrPos) { return ScreenToWorld(scrPos, vb::Vec3::zero()); }

vb::Vec3 MathUtil::ScreenToWorld(const vb::Vec3& scrPos, const vb::Vec3& planeOffset) {
  const vb::Ray ray = RayFromScreenPos(scrPos);
  const vb::Plane plane(vb::Vec3::up(), planeOffset);
  float distance = 0.0f;
  if (!plane.Raycast(ray, distance)) {
    return vb::Vec3::zero();
  }
  return ray.origin + ray.direction * distance;
}

vb::Vec3 MathUtil::ConvertWorldPositionBetweenCameras(const vb::Vec3& worldPos, const vb::Camera& srcCam,
                                                      const vb::Camera& dstCam) {
  return dstCam.ViewportToWorldPoint(srcCam.WorldToViewportPoint(worldPos));
}

vb::Vec3 MathUtil::ConvertScreenPositionBetweenCameras(const vb::Vec3& screenPos, const vb::Camera& screenCam,
                                                       const vb::Camera& dstCam) {
  return dstCam.ViewportToScreenPoint(screenCam.ScreenToViewportPoint(screenPos));
}

vb::Vec2 MathUtil::SwitchPosToRect(const vb::Vec2& pos, const vb::RectTransform& from, const vb::RectTransform& to) {
  const vb::Vec2 screen = vb::RectTransform::WorldToScreenPoint(vb::Vec3(pos.x, pos.y, 0.0f));
  vb::Vec2 local;
  vb::RectTransform::ScreenPointToLocalPointInRectangle(to, screen, local);
  return local;
}

vb::Vec2 MathUtil::WorldPosToRectPos(const vb::Vec3& worldPos, const vb::Camera& cam, const vb::RectTransform& fromRect,
                                     const vb::RectTransform& toRect) {
  const vb::Vec3 viewport = cam.WorldToViewportPoint(worldPos);
  const vb::Rect rect = fromRect.rect();
  vb::Vec3 local(viewport.x * rect.width, viewport.y * rect.height, 0.0f);
  local.x += rect.width * -0.5f / fromRect.transform().localScale().x;
  const vb::Vec3 world = fromRect.localToWorldMatrix().MultiplyPoint3x4(local);
  return SwitchPosToRect(vb::Vec2(world.x, world.y), fromRect, toRect);
}

vb::Vec2 MathUtil::SwitchToRect(const vb::RectTransform& from, const vb::RectTransform& to) {
  const vb::Vec2 screen = vb::RectTransform::WorldToScreenPoint(from.position()) + PivotToCentre(from);
  vb::Vec2 local;
  vb::RectTransform::ScreenPointToLocalPointInRectangle(to, screen, local);
  return to.anchoredPosition() + local - PivotToCentre(to);
}

vb::Vec3 MathUtil::GetCenterPos(const vb::RectTransform& rectTransform) {
  vb::Vec3 corners[4];
  rectTransform.GetWorldCorners(corners);
  return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
}
