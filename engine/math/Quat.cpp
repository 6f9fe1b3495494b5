#include "engine/math/Quat.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <ostream>

namespace vb {
namespace {

constexpr float EQUAL_DOT = 0.999999f;

/// The rotation whose matrix has the columns right, up, forward (an orthonormal basis).
Quat FromBasis(const Vec3& r, const Vec3& u, const Vec3& f) {
  // Matrix element (row, col): column 0 = r, 1 = u, 2 = f. Picks the largest diagonal term to stay stable.
  const float trace = r.x + u.y + f.z;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    return {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  }
  if (r.x > u.y && r.x > f.z) {
    const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
    return {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  }
  if (u.y > f.z) {
    const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
    return {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  }
  const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
  return {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
}

/// Degrees wrapped into [0, 360); also catches the float rounding that would give exactly 360.
float WrapDegrees(double degrees) {
  float wrapped = float(std::fmod(degrees, 360.0));
  if (wrapped < 0.0f) {
    wrapped += 360.0f;
  }
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

constexpr double RAD_TO_DEG = 180.0 / 3.14159265358979323846;

} // namespace

Quat Quat::Euler(float x, float y, float z) {
  return AngleAxis(y, Vec3::up()) * AngleAxis(x, Vec3::right()) * AngleAxis(z, Vec3::forward());
}

Quat Quat::AngleAxis(float degrees, const Vec3& axis) {
  const Vec3 n = axis.normalized();
  if (n == Vec3::zero()) {
    return identity();
  }
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::LookRotation(const Vec3& forward, const Vec3& up) {
  const Vec3 f = forward.normalized();
  if (f == Vec3::zero()) {
    return identity();
  }
  const Vec3 r = Vec3::Cross(up, f).normalized();
  if (r == Vec3::zero()) {
    // Up is parallel to forward: any roll will do, so take the shortest turn from +z.
    return FromToRotation(Vec3::forward(), f);
  }
  return FromBasis(r, Vec3::Cross(f, r), f);
}

Quat Quat::FromToRotation(const Vec3& from, const Vec3& to) {
  const Vec3 a = from.normalized();
  const Vec3 b = to.normalized();
  if (a == Vec3::zero() || b == Vec3::zero()) {
    return identity();
  }
  const float d = Vec3::Dot(a, b);
  if (d >= EQUAL_DOT) {
    return identity();
  }
  if (d <= -EQUAL_DOT) {
    // Opposite directions: half a turn about any axis perpendicular to them.
    Vec3 axis = Vec3::Cross(Vec3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) {
      axis = Vec3::Cross(Vec3::up(), a);
    }
    return AngleAxis(180.0f, axis);
  }
  const Vec3 c = Vec3::Cross(a, b);
  return Quat(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quat Quat::Inverse(const Quat& q) {
  const float sqrLength = Dot(q, q);
  if (sqrLength == 0.0f) {
    return identity();
  }
  return {-q.x / sqrLength, -q.y / sqrLength, -q.z / sqrLength, q.w / sqrLength};
}

Quat Quat::Slerp(const Quat& a, const Quat& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quat Quat::SlerpUnclamped(const Quat& a, const Quat& to, float t) {
  Quat b = to;
  float cosine = Dot(a, b);
  if (cosine < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosine = -cosine;
  }
  float wa = 1.0f - t;
  float wb = t;
  // Nearly equal rotations: the sine below would vanish, and a straight line is as good.
  if (cosine < 0.9995f) {
    const float theta = std::acos(cosine);
    const float sine = std::sin(theta);
    wa = std::sin((1.0f - t) * theta) / sine;
    wb = std::sin(t * theta) / sine;
  }
  return Quat(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb).normalized();
}

Quat Quat::Lerp(const Quat& a, const Quat& b, float t) {
  t = Mathf::Clamp01(t);
  const float wb = Dot(a, b) < 0.0f ? -t : t;
  const float wa = 1.0f - t;
  return Quat(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb).normalized();
}

Quat Quat::RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) {
    return to;
  }
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

float Quat::Angle(const Quat& a, const Quat& b) {
  if (a == b) {
    return 0.0f;
  }
  const float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
  return std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Vec3 Quat::eulerAngles() const {
  // Rotation matrix R = Ry * Rx * Rz; its row 1 column 2 is -sin(x), which pins x first.
  const double qx = x, qy = y, qz = z, qw = w;
  const double m12 = 2.0 * (qy * qz - qw * qx);
  const double sinX = -m12 > 1.0 ? 1.0 : (-m12 < -1.0 ? -1.0 : -m12);
  const double angleX = std::asin(sinX);
  double angleY = 0.0;
  double angleZ = 0.0;
  if (std::fabs(sinX) < 0.9999995) {
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    angleY = std::atan2(m02, m22);
    angleZ = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: y and z turn about the same axis, so z takes none of it.
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m01 = 2.0 * (qx * qy - qw * qz);
    angleY = sinX > 0.0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
  }
  return {WrapDegrees(angleX * RAD_TO_DEG), WrapDegrees(angleY * RAD_TO_DEG), WrapDegrees(angleZ * RAD_TO_DEG)};
}

Quat Quat::normalized() const {
  const float length = std::sqrt(Dot(*this, *this));
  if (length < 1e-6f) {
    return identity();
  }
  return {x / length, y / length, z / length, w / length};
}

void Quat::ToAngleAxis(float& degrees, Vec3& axis) const {
  const Quat q = normalized();
  const float cw = Mathf::Clamp(q.w, -1.0f, 1.0f);
  degrees = 2.0f * std::acos(cw) * Mathf::Rad2Deg;
  const float s = std::sqrt(1.0f - cw * cw);
  axis = s < 1e-6f ? Vec3::right() : Vec3(q.x / s, q.y / s, q.z / s);
}

Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w,
          w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(const Vec3& v) const {
  // v + 2w (u x v) + 2 u x (u x v), the expanded form of q v q* for a unit q.
  const Vec3 u(x, y, z);
  const Vec3 t = Vec3::Cross(u, v) * 2.0f;
  return v + t * w + Vec3::Cross(u, t);
}

bool Quat::operator==(const Quat& o) const { return std::fabs(Dot(*this, o)) > EQUAL_DOT; }

std::ostream& operator<<(std::ostream& out, const Quat& q) {
  return out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

} // namespace vb
