#include "engine/math/Vec3.h"

#include "engine/math/Vec2.h"
#include "engine/math/VectorOps.h"

#include <cassert>
#include <cfloat>
#include <cmath>
#include <ostream>

namespace vb {

Vec3::Vec3(const Vec2& v) : x(v.x), y(v.y), z(0.0f) {}

float& Vec3::operator[](int index) {
  assert(index >= 0 && index < 3);
  return index == 0 ? x : (index == 1 ? y : z);
}

float Vec3::operator[](int index) const { return const_cast<Vec3&>(*this)[index]; }

bool Vec3::operator==(const Vec3& o) const { return detail::ApproxEqual(*this, o); }

float Vec3::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vec3 Vec3::normalized() const { return detail::Normalized(*this); }

float Vec3::Distance(const Vec3& a, const Vec3& b) { return (a - b).magnitude(); }

Vec3 Vec3::Lerp(const Vec3& a, const Vec3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vec3 Vec3::MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta) {
  return detail::MoveTowards(current, target, maxDistanceDelta);
}

float Vec3::Angle(const Vec3& from, const Vec3& to) { return detail::Angle(from, to); }

float Vec3::SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vec3 Vec3::Project(const Vec3& vector, const Vec3& onNormal) {
  const float sqrLength = onNormal.sqrMagnitude();
  if (sqrLength < FLT_EPSILON) {
    return zero();
  }
  return onNormal * (Dot(vector, onNormal) / sqrLength);
}

Vec3 Vec3::ProjectOnPlane(const Vec3& vector, const Vec3& planeNormal) { return vector - Project(vector, planeNormal); }

Vec3 Vec3::ClampMagnitude(const Vec3& vector, float maxLength) { return detail::ClampMagnitude(vector, maxLength); }

std::ostream& operator<<(std::ostream& out, const Vec3& v) { return out << '(' << v.x << ", " << v.y << ", " << v.z << ')'; }

} // namespace vb
