#pragma once

#include "engine/math/Vec3.h"

#include <iosfwd>

namespace vb {

/// A rotation as a unit quaternion; rotating v is q v q*, so a positive yaw turns +z towards +x.
struct Quat {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  /// The identity rotation.
  constexpr Quat() = default;
  /// The quaternion with these raw components (not normalised).
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  /// The rotation that leaves everything as it is.
  static constexpr Quat identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  /// Rotation by degrees about z, then x, then y: AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
  static Quat Euler(float x, float y, float z);
  /// Euler(angles.x, angles.y, angles.z).
  static Quat Euler(const Vec3& angles) { return Euler(angles.x, angles.y, angles.z); }
  /// Rotation by degrees about an axis (normalised here); identity for a zero axis.
  static Quat AngleAxis(float degrees, const Vec3& axis);
  /// Rotation that turns +z to forward and keeps +y as close to up as it can; identity for a zero forward.
  static Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3::up());
  /// Shortest rotation that turns direction from into direction to.
  static Quat FromToRotation(const Vec3& from, const Vec3& to);
  /// The opposite rotation.
  static Quat Inverse(const Quat& q);
  /// Spherical interpolation along the short arc, t clamped to [0, 1].
  static Quat Slerp(const Quat& a, const Quat& b, float t);
  /// Spherical interpolation along the short arc for any t.
  static Quat SlerpUnclamped(const Quat& a, const Quat& b, float t);
  /// Normalised linear interpolation along the short arc, t clamped to [0, 1].
  static Quat Lerp(const Quat& a, const Quat& b, float t);
  /// From turned towards to by at most maxDegrees, never past it.
  static Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
  /// Angle in degrees of the rotation between a and b; 0 when they are equal.
  static float Angle(const Quat& a, const Quat& b);
  /// Four-component dot product.
  static constexpr float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  /// Euler angles in degrees, each in [0, 360), such that Euler(eulerAngles()) == *this.
  Vec3 eulerAngles() const;
  /// This quaternion scaled to length 1; identity when it is (nearly) zero.
  Quat normalized() const;
  /// The rotation as an angle in degrees and a unit axis; the axis is +x for no rotation.
  void ToAngleAxis(float& degrees, Vec3& axis) const;

  /// Applies o first, then this rotation.
  Quat operator*(const Quat& o) const;
  /// v rotated by this rotation.
  Vec3 operator*(const Vec3& v) const;
  /// Equal rotations: |dot| > 0.999999, so q and -q are equal.
  bool operator==(const Quat& o) const;
  bool operator!=(const Quat& o) const { return !(*this == o); }
};

/// Writes "(x, y, z, w)".
std::ostream& operator<<(std::ostream& out, const Quat& q);

} // namespace vb
