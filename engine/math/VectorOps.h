#pragma once

#include "engine/math/Mathf.h"

#include <cmath>

// Algorithms shared by Vec2 and Vec3, written once over any vector type with Dot, sqrMagnitude and
// the arithmetic operators. Only the vector sources include this.
namespace vb::detail {

/// Length below which a vector counts as zero when normalised.
inline constexpr float NORMALIZE_EPSILON = 1e-5f;

/// Approximate equality of two vectors: squared length of the difference below 1e-10.
template <typename V>
bool ApproxEqual(const V& a, const V& b) {
  return (a - b).sqrMagnitude() < 1e-10f;
}

/// Unit vector along v, or zero when v is no longer than NORMALIZE_EPSILON.
template <typename V>
V Normalized(const V& v) {
  const float length = std::sqrt(v.sqrMagnitude());
  return length > NORMALIZE_EPSILON ? v / length : V{};
}

/// Straight-line step from current towards target of at most maxDelta.
template <typename V>
V MoveTowards(const V& current, const V& target, float maxDelta) {
  const V delta = target - current;
  const float sqrDistance = delta.sqrMagnitude();
  if (sqrDistance == 0.0f || (maxDelta >= 0.0f && sqrDistance <= maxDelta * maxDelta)) {
    return target;
  }
  return current + delta / std::sqrt(sqrDistance) * maxDelta;
}

/// Unsigned angle in degrees between two directions; 0 when either is (nearly) zero.
template <typename V>
float Angle(const V& from, const V& to) {
  // Double precision keeps the product of squared lengths from underflowing for short vectors.
  const double denominator = std::sqrt(double(from.sqrMagnitude()) * double(to.sqrMagnitude()));
  if (denominator < 1e-15) {
    return 0.0f;
  }
  const double cosine = double(V::Dot(from, to)) / denominator;
  return float(std::acos(cosine < -1.0 ? -1.0 : (cosine > 1.0 ? 1.0 : cosine))) * Mathf::Rad2Deg;
}

/// The vector shortened to maxLength when it is longer.
template <typename V>
V ClampMagnitude(const V& v, float maxLength) {
  const float sqrLength = v.sqrMagnitude();
  if (sqrLength <= maxLength * maxLength) {
    return v;
  }
  return v / std::sqrt(sqrLength) * maxLength;
}

} // namespace vb::detail
