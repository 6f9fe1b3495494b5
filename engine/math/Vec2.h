#pragma once

#include <iosfwd>

namespace vb {

struct Vec3;

/// A 2D point or direction; as a range it holds (min, max) in (x, y).
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  /// The zero vector.
  constexpr Vec2() = default;
  /// The vector (x, y).
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  /// Takes x and y of the 3D vector and drops z.
  explicit Vec2(const Vec3& v);

  /// Component by index: 0 = x, 1 = y.
  float& operator[](int index);
  /// Component by index: 0 = x, 1 = y.
  float operator[](int index) const;

  /// Component-wise sum, difference and negation; scaling by a scalar.
  constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(const Vec2& o) { return *this = *this + o; }
  constexpr Vec2& operator-=(const Vec2& o) { return *this = *this - o; }
  constexpr Vec2& operator*=(float s) { return *this = *this * s; }
  constexpr Vec2& operator/=(float s) { return *this = *this / s; }
  /// Approximate equality: the squared length of the difference is below 1e-10.
  bool operator==(const Vec2& o) const;
  bool operator!=(const Vec2& o) const { return !(*this == o); }

  /// Length of the vector.
  float magnitude() const;
  /// Squared length of the vector.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  /// This vector scaled to length 1; the zero vector when its length is 1e-5 or less.
  Vec2 normalized() const;
  /// Scales this vector to length 1, or sets it to zero when its length is 1e-5 or less.
  void Normalize() { *this = normalized(); }

  static constexpr Vec2 zero() { return {0.0f, 0.0f}; }  ///< (0, 0)
  static constexpr Vec2 one() { return {1.0f, 1.0f}; }   ///< (1, 1)
  static constexpr Vec2 up() { return {0.0f, 1.0f}; }    ///< (0, 1)
  static constexpr Vec2 down() { return {0.0f, -1.0f}; } ///< (0, -1)
  static constexpr Vec2 left() { return {-1.0f, 0.0f}; } ///< (-1, 0)
  static constexpr Vec2 right() { return {1.0f, 0.0f}; } ///< (1, 0)

  /// Dot product.
  static constexpr float Dot(const Vec2& a, const Vec2& b) { return a.x * b.x + a.y * b.y; }
  /// Distance between two points.
  static float Distance(const Vec2& a, const Vec2& b);
  /// a + (b - a) * t with t clamped to [0, 1].
  static Vec2 Lerp(const Vec2& a, const Vec2& b, float t);
  /// a + (b - a) * t for any t.
  static constexpr Vec2 LerpUnclamped(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }
  /// Current moved in a straight line towards target by at most maxDistanceDelta, never past it.
  static Vec2 MoveTowards(const Vec2& current, const Vec2& target, float maxDistanceDelta);
  /// Unsigned angle between two directions in degrees, 0 when either is (nearly) zero.
  static float Angle(const Vec2& from, const Vec2& to);
  /// Angle from `from` to `to` in degrees, positive counter-clockwise (from +x towards +y).
  static float SignedAngle(const Vec2& from, const Vec2& to);
  /// Direction mirrored off a surface with a unit normal.
  static constexpr Vec2 Reflect(const Vec2& direction, const Vec2& normal) {
    return direction - normal * (2.0f * Dot(normal, direction));
  }
  /// Component-wise product.
  static constexpr Vec2 Scale(const Vec2& a, const Vec2& b) { return {a.x * b.x, a.y * b.y}; }
  /// Component-wise minimum.
  static Vec2 Min(const Vec2& a, const Vec2& b);
  /// Component-wise maximum.
  static Vec2 Max(const Vec2& a, const Vec2& b);
  /// The vector shortened to maxLength when it is longer.
  static Vec2 ClampMagnitude(const Vec2& vector, float maxLength);
};

/// Scalar times vector.
constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }
/// Writes "(x, y)".
std::ostream& operator<<(std::ostream& out, const Vec2& v);

} // namespace vb
