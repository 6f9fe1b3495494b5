#include "engine/math/Vec2.h"

#include "engine/math/Vec3.h"
#include "engine/math/VectorOps.h"

#include <cassert>
#include <cmath>
#include <ostream>

namespace vb {

Vec2::Vec2(const Vec3& v) : x(v.x), y(v.y) {}

float& Vec2::operator[](int index) {
  assert(index >= 0 && index < 2);
  return index == 0 ? x : y;
}

float Vec2::operator[](int index) const { return const_cast<Vec2&>(*this)[index]; }

bool Vec2::operator==(const Vec2& o) const { return detail::ApproxEqual(*this, o); }

float Vec2::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vec2 Vec2::normalized() const { return detail::Normalized(*this); }

float Vec2::Distance(const Vec2& a, const Vec2& b) { return (a - b).magnitude(); }

Vec2 Vec2::Lerp(const Vec2& a, const Vec2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vec2 Vec2::MoveTowards(const Vec2& current, const Vec2& target, float maxDistanceDelta) {
  return detail::MoveTowards(current, target, maxDistanceDelta);
}

float Vec2::Angle(const Vec2& from, const Vec2& to) { return detail::Angle(from, to); }

float Vec2::SignedAngle(const Vec2& from, const Vec2& to) { return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x); }

Vec2 Vec2::Min(const Vec2& a, const Vec2& b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }

Vec2 Vec2::Max(const Vec2& a, const Vec2& b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }

Vec2 Vec2::ClampMagnitude(const Vec2& vector, float maxLength) { return detail::ClampMagnitude(vector, maxLength); }

std::ostream& operator<<(std::ostream& out, const Vec2& v) { return out << '(' << v.x << ", " << v.y << ')'; }

} // namespace vb
