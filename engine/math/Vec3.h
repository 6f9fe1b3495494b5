#pragma once

#include <cmath>
#include <iosfwd>

namespace vb {

struct Vec2;

/// A point or direction in world units: x right, y up, z forward.
struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  /// The zero vector.
  constexpr Vec3() = default;
  /// The vector (x, y, z).
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  /// Takes x and y of the 2D vector, z = 0.
  Vec3(const Vec2& v);

  /// Component by index: 0 = x, 1 = y, 2 = z.
  float& operator[](int index);
  /// Component by index: 0 = x, 1 = y, 2 = z.
  float operator[](int index) const;

  /// Component-wise sum, difference and negation; scaling by a scalar.
  constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
  constexpr Vec3& operator-=(const Vec3& o) { return *this = *this - o; }
  constexpr Vec3& operator*=(float s) { return *this = *this * s; }
  constexpr Vec3& operator/=(float s) { return *this = *this / s; }
  /// Approximate equality: the squared length of the difference is below 1e-10.
  bool operator==(const Vec3& o) const;
  bool operator!=(const Vec3& o) const { return !(*this == o); }

  /// Length of the vector.
  float magnitude() const;
  /// Squared length of the vector.
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  /// This vector scaled to length 1; the zero vector when its length is 1e-5 or less.
  Vec3 normalized() const;
  /// Scales this vector to length 1, or sets it to zero when its length is 1e-5 or less.
  void Normalize() { *this = normalized(); }

  static constexpr Vec3 zero() { return {0.0f, 0.0f, 0.0f}; }    ///< (0, 0, 0)
  static constexpr Vec3 one() { return {1.0f, 1.0f, 1.0f}; }     ///< (1, 1, 1)
  static constexpr Vec3 up() { return {0.0f, 1.0f, 0.0f}; }      ///< (0, 1, 0)
  static constexpr Vec3 down() { return {0.0f, -1.0f, 0.0f}; }   ///< (0, -1, 0)
  static constexpr Vec3 left() { return {-1.0f, 0.0f, 0.0f}; }   ///< (-1, 0, 0)
  static constexpr Vec3 right() { return {1.0f, 0.0f, 0.0f}; }   ///< (1, 0, 0)
  static constexpr Vec3 forward() { return {0.0f, 0.0f, 1.0f}; } ///< (0, 0, 1)
  static constexpr Vec3 back() { return {0.0f, 0.0f, -1.0f}; }   ///< (0, 0, -1)

  /// Dot product.
  static constexpr float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  /// Cross product; Cross(right, up) is forward.
  static constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  /// Distance between two points.
  static float Distance(const Vec3& a, const Vec3& b);
  /// a + (b - a) * t with t clamped to [0, 1].
  static Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
  /// a + (b - a) * t for any t.
  static constexpr Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
  /// Current moved in a straight line towards target by at most maxDistanceDelta, never past it.
  static Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta);
  /// Unsigned angle between two directions in degrees, 0 when either is (nearly) zero.
  static float Angle(const Vec3& from, const Vec3& to);
  /// Angle between from and to in degrees, negative when the turn is clockwise seen along axis.
  static float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
  /// The part of vector along onNormal; zero when onNormal is (nearly) zero.
  static Vec3 Project(const Vec3& vector, const Vec3& onNormal);
  /// The part of vector in the plane through the origin with this normal.
  static Vec3 ProjectOnPlane(const Vec3& vector, const Vec3& planeNormal);
  /// Direction mirrored off a surface with a unit normal.
  static constexpr Vec3 Reflect(const Vec3& direction, const Vec3& normal) {
    return direction - normal * (2.0f * Dot(normal, direction));
  }
  /// Component-wise product.
  static constexpr Vec3 Scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  /// Component-wise minimum (inline: bounds of every mesh and collider run through it).
  static Vec3 Min(const Vec3& a, const Vec3& b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
  /// Component-wise maximum.
  static Vec3 Max(const Vec3& a, const Vec3& b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }
  /// The vector shortened to maxLength when it is longer.
  static Vec3 ClampMagnitude(const Vec3& vector, float maxLength);
};

/// Scalar times vector.
constexpr Vec3 operator*(float s, const Vec3& v) { return v * s; }
/// Writes "(x, y, z)".
std::ostream& operator<<(std::ostream& out, const Vec3& v);

} // namespace vb
