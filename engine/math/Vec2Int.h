#pragma once

#include <iosfwd>

namespace vb {

/// Two integers; as a range it is (min inclusive, max exclusive) for integer draws.
struct Vec2Int {
  int x = 0;
  int y = 0;

  /// (0, 0).
  constexpr Vec2Int() = default;
  /// The pair (x, y).
  constexpr Vec2Int(int x_, int y_) : x(x_), y(y_) {}

  /// Component-wise sum, difference and negation; scaling by an integer; exact equality.
  constexpr Vec2Int operator+(const Vec2Int& o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2Int operator-(const Vec2Int& o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2Int operator-() const { return {-x, -y}; }
  constexpr Vec2Int operator*(int s) const { return {x * s, y * s}; }
  constexpr Vec2Int& operator+=(const Vec2Int& o) { return *this = *this + o; }
  constexpr Vec2Int& operator-=(const Vec2Int& o) { return *this = *this - o; }
  constexpr bool operator==(const Vec2Int&) const = default;

  static constexpr Vec2Int zero() { return {0, 0}; } ///< (0, 0)
  static constexpr Vec2Int one() { return {1, 1}; }  ///< (1, 1)
};

/// Writes "(x, y)".
std::ostream& operator<<(std::ostream& out, const Vec2Int& v);

} // namespace vb
