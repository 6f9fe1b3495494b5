#pragma once

#include <iosfwd>

namespace vb {

/// Four floats: a matrix row or column, or a homogeneous point.
struct Vec4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  /// All zero.
  constexpr Vec4() = default;
  /// The vector (x, y, z, w).
  constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  /// Component by index: 0 = x, 1 = y, 2 = z, 3 = w.
  float& operator[](int index);
  /// Component by index: 0 = x, 1 = y, 2 = z, 3 = w.
  float operator[](int index) const;

  /// Approximate equality: the squared length of the difference is below 1e-10.
  bool operator==(const Vec4& o) const;
  bool operator!=(const Vec4& o) const { return !(*this == o); }
};

/// Writes "(x, y, z, w)".
std::ostream& operator<<(std::ostream& out, const Vec4& v);

} // namespace vb
