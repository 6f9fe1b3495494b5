#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

#include <iosfwd>

namespace vb {

/// A 4x4 transform, column-major: element (row, col) is m[col * 4 + row], as OpenGL takes it.
struct Matrix4x4 {
  float m[16] = {};

  /// Element at (row, col).
  float& operator()(int row, int col) { return m[col * 4 + row]; }
  /// Element at (row, col).
  float operator()(int row, int col) const { return m[col * 4 + row]; }

  /// Ones on the diagonal.
  static Matrix4x4 identity();
  /// All elements zero.
  static Matrix4x4 zero() { return {}; }
  /// Scales, then rotates, then translates.
  static Matrix4x4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale);
  /// A pure translation.
  static Matrix4x4 Translate(const Vec3& offset);
  /// A pure rotation.
  static Matrix4x4 Rotate(const Quat& rotation);
  /// A pure scale.
  static Matrix4x4 Scale(const Vec3& scale);
  /// OpenGL projection for an eye looking down -z: depth -near maps to -1 and -far to +1 in clip space.
  static Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  /// OpenGL orthographic projection of the box [left, right] x [bottom, top] x [-near, -far].
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);

  /// This transform applied after o.
  Matrix4x4 operator*(const Matrix4x4& o) const;
  /// The point transformed, divided by the resulting w (for projections).
  Vec3 MultiplyPoint(const Vec3& point) const;
  /// The point transformed by the upper 3x4 part (affine transforms only).
  Vec3 MultiplyPoint3x4(const Vec3& point) const;
  /// The direction transformed by the upper-left 3x3 part, without translation.
  Vec3 MultiplyVector(const Vec3& vector) const;

  /// The inverse transform; the zero matrix when this one is singular.
  Matrix4x4 inverse() const;
  /// Writes the inverse into `result` and returns true, unless the determinant is zero or smaller in size
  /// than `smallest` (then `result` is left as it was).
  bool TryInverse(Matrix4x4& result, float smallest = 0) const;
  /// Rows and columns swapped.
  Matrix4x4 transpose() const;
  /// The determinant.
  float determinant() const;

  /// Column index (0..3).
  Vec4 GetColumn(int index) const;
  /// Replaces column index (0..3).
  void SetColumn(int index, const Vec4& column);
  /// Row index (0..3).
  Vec4 GetRow(int index) const;
};

/// Writes the four rows, one "(a, b, c, d)" after another.
std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix);

} // namespace vb
