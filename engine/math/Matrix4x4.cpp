#include "engine/math/Matrix4x4.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <ostream>

namespace vb {
namespace {

/// The 2x2 minors of rows 0-1 and rows 2-3 for each pair of columns, the building blocks of the
/// determinant and inverse (Laplace expansion along the first two rows).
struct Minors {
  float top[6];
  float bottom[6];
};

Minors ComputeMinors(const Matrix4x4& a) {
  static constexpr int PAIRS[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
  Minors minors{};
  for (int i = 0; i < 6; ++i) {
    const int c0 = PAIRS[i][0];
    const int c1 = PAIRS[i][1];
    minors.top[i] = a(0, c0) * a(1, c1) - a(0, c1) * a(1, c0);
    minors.bottom[i] = a(2, c0) * a(3, c1) - a(2, c1) * a(3, c0);
  }
  return minors;
}

float DeterminantOf(const Minors& n) {
  return n.top[0] * n.bottom[5] - n.top[1] * n.bottom[4] + n.top[2] * n.bottom[3] + n.top[3] * n.bottom[2] -
         n.top[4] * n.bottom[1] + n.top[5] * n.bottom[0];
}

} // namespace

Matrix4x4 Matrix4x4::identity() {
  Matrix4x4 r;
  r(0, 0) = r(1, 1) = r(2, 2) = r(3, 3) = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::TRS(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  Matrix4x4 r = Rotate(rotation);
  for (int col = 0; col < 3; ++col) {
    const float by = col == 0 ? scale.x : col == 1 ? scale.y : scale.z;
    for (int row = 0; row < 3; ++row) r.m[col * 4 + row] *= by;
  }
  r.m[12] = position.x;
  r.m[13] = position.y;
  r.m[14] = position.z;
  return r;
}

Matrix4x4 Matrix4x4::Translate(const Vec3& offset) { return TRS(offset, Quat::identity(), Vec3::one()); }

Matrix4x4 Matrix4x4::Rotate(const Quat& q) {
  Matrix4x4 r = identity();
  // Most transforms (all of the interface) do not turn: their columns are the unit axes as they stand.
  if (q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1) return r;
  // Each column is the image of a unit axis, the expanded form of q v q* for a unit q.
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r.m[0] = 1 - 2 * (yy + zz);
  r.m[1] = 2 * (xy + wz);
  r.m[2] = 2 * (xz - wy);
  r.m[4] = 2 * (xy - wz);
  r.m[5] = 1 - 2 * (xx + zz);
  r.m[6] = 2 * (yz + wx);
  r.m[8] = 2 * (xz + wy);
  r.m[9] = 2 * (yz - wx);
  r.m[10] = 1 - 2 * (xx + yy);
  return r;
}

Matrix4x4 Matrix4x4::Scale(const Vec3& scale) { return TRS(Vec3::zero(), Quat::identity(), scale); }

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
  const float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 r;
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  r(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
  r(2, 3) = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
  r(3, 2) = -1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
  Matrix4x4 r = identity();
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(2, 2) = -2.0f / (farPlane - nearPlane);
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
  return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int col = 0; col < 4; ++col) {
    const float* b = &o.m[col * 4];
    for (int row = 0; row < 4; ++row)
      r.m[col * 4 + row] = m[row] * b[0] + m[4 + row] * b[1] + m[8 + row] * b[2] + m[12 + row] * b[3];
  }
  return r;
}

Vec3 Matrix4x4::MultiplyPoint(const Vec3& p) const {
  const float w = (*this)(3, 0) * p.x + (*this)(3, 1) * p.y + (*this)(3, 2) * p.z + (*this)(3, 3);
  return MultiplyPoint3x4(p) / w;
}

Vec3 Matrix4x4::MultiplyPoint3x4(const Vec3& p) const {
  return MultiplyVector(p) + Vec3((*this)(0, 3), (*this)(1, 3), (*this)(2, 3));
}

Vec3 Matrix4x4::MultiplyVector(const Vec3& v) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::inverse() const {
  Matrix4x4 r;
  return TryInverse(r) ? r : zero();
}

bool Matrix4x4::TryInverse(Matrix4x4& r, float smallest) const {
  // Adjugate over determinant, with the cofactors written through the same 2x2 minors.
  const Matrix4x4& a = *this;
  const Minors n = ComputeMinors(a);
  const float det = DeterminantOf(n);
  if (det == 0.0f || std::fabs(det) < smallest) return false;
  const float* s = n.top;
  const float* c = n.bottom;
  const float k = 1.0f / det;
  r(0, 0) = (a(1, 1) * c[5] - a(1, 2) * c[4] + a(1, 3) * c[3]) * k;
  r(0, 1) = (-a(0, 1) * c[5] + a(0, 2) * c[4] - a(0, 3) * c[3]) * k;
  r(0, 2) = (a(3, 1) * s[5] - a(3, 2) * s[4] + a(3, 3) * s[3]) * k;
  r(0, 3) = (-a(2, 1) * s[5] + a(2, 2) * s[4] - a(2, 3) * s[3]) * k;
  r(1, 0) = (-a(1, 0) * c[5] + a(1, 2) * c[2] - a(1, 3) * c[1]) * k;
  r(1, 1) = (a(0, 0) * c[5] - a(0, 2) * c[2] + a(0, 3) * c[1]) * k;
  r(1, 2) = (-a(3, 0) * s[5] + a(3, 2) * s[2] - a(3, 3) * s[1]) * k;
  r(1, 3) = (a(2, 0) * s[5] - a(2, 2) * s[2] + a(2, 3) * s[1]) * k;
  r(2, 0) = (a(1, 0) * c[4] - a(1, 1) * c[2] + a(1, 3) * c[0]) * k;
  r(2, 1) = (-a(0, 0) * c[4] + a(0, 1) * c[2] - a(0, 3) * c[0]) * k;
  r(2, 2) = (a(3, 0) * s[4] - a(3, 1) * s[2] + a(3, 3) * s[0]) * k;
  r(2, 3) = (-a(2, 0) * s[4] + a(2, 1) * s[2] - a(2, 3) * s[0]) * k;
  r(3, 0) = (-a(1, 0) * c[3] + a(1, 1) * c[1] - a(1, 2) * c[0]) * k;
  r(3, 1) = (a(0, 0) * c[3] - a(0, 1) * c[1] + a(0, 2) * c[0]) * k;
  r(3, 2) = (-a(3, 0) * s[3] + a(3, 1) * s[1] - a(3, 2) * s[0]) * k;
  r(3, 3) = (a(2, 0) * s[3] - a(2, 1) * s[1] + a(2, 2) * s[0]) * k;
  return true;
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      r(col, row) = (*this)(row, col);
    }
  }
  return r;
}

float Matrix4x4::determinant() const { return DeterminantOf(ComputeMinors(*this)); }

Vec4 Matrix4x4::GetColumn(int index) const { return {m[index * 4], m[index * 4 + 1], m[index * 4 + 2], m[index * 4 + 3]}; }

void Matrix4x4::SetColumn(int index, const Vec4& column) {
  m[index * 4] = column.x;
  m[index * 4 + 1] = column.y;
  m[index * 4 + 2] = column.z;
  m[index * 4 + 3] = column.w;
}

Vec4 Matrix4x4::GetRow(int index) const { return {m[index], m[4 + index], m[8 + index], m[12 + index]}; }

std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix) {
  for (int row = 0; row < 4; ++row) {
    out << matrix.GetRow(row);
  }
  return out;
}

} // namespace vb
