#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

using namespace vb;

namespace {

void ExpectNearMatrix(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance) {
  for (int i = 0; i < 16; ++i) {
    EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i << " of " << actual;
  }
}

void ExpectNearVec(const Vec3& actual, const Vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << actual;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << actual;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << actual;
}

} // namespace

TEST(Matrix4x4, TrsMapsPointsAndInverseUndoesIt) {
  const Vec3 position(3, -2, 7);
  const Quat rotation = Quat::Euler(30, -45, 10);
  const Vec3 scale(2, 0.5f, 3);
  const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);

  const Vec3 p(1, 2, -4);
  ExpectNearVec(trs.MultiplyPoint3x4(p), position + rotation * Vec3::Scale(scale, p), 1e-5f);
  ExpectNearVec(trs.MultiplyPoint(p), trs.MultiplyPoint3x4(p), 1e-5f);
  ExpectNearVec(trs.MultiplyVector(p), rotation * Vec3::Scale(scale, p), 1e-5f);
  ExpectNearVec(trs.inverse().MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p, 1e-5f);
  ExpectNearMatrix(trs.inverse() * trs, Matrix4x4::identity(), 1e-5f);
  ExpectNearMatrix(trs, Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale), 1e-5f);
  EXPECT_NEAR(trs.determinant(), 2 * 0.5f * 3, 1e-5f);
  // Column-major storage: the translation sits in the last column, elements 12..14.
  EXPECT_EQ(trs.m[12], 3.0f);
  EXPECT_EQ(trs(1, 3), -2.0f);
  EXPECT_EQ(trs.GetColumn(3), Vec4(3, -2, 7, 1));
  EXPECT_EQ(trs.transpose().GetRow(3), Vec4(3, -2, 7, 1));
}

TEST(Matrix4x4, GeneralInverseAndSingularMatrix) {
  Matrix4x4 a;
  const float values[16] = {2, 0, 1, 3, 1, 4, 0, 2, 0, 1, 5, 1, 1, 0, 2, 6};
  for (int i = 0; i < 16; ++i) {
    a.m[i] = values[i];
  }
  ExpectNearMatrix(a * a.inverse(), Matrix4x4::identity(), 1e-5f);
  EXPECT_NEAR(a.determinant(), a.transpose().determinant(), 1e-3f);

  Matrix4x4 singular = Matrix4x4::identity();
  singular.SetColumn(2, singular.GetColumn(0));
  EXPECT_EQ(singular.determinant(), 0.0f);
  ExpectNearMatrix(singular.inverse(), Matrix4x4::zero(), 0.0f);
}

TEST(Matrix4x4, ProjectionsFollowOpenGlClipSpace) {
  const Matrix4x4 perspective = Matrix4x4::Perspective(90, 2, 1, 100);
  ExpectNearVec(perspective.MultiplyPoint({0, 0, -1}), {0, 0, -1}, 1e-5f);
  ExpectNearVec(perspective.MultiplyPoint({0, 0, -100}), {0, 0, 1}, 1e-4f);
  // At 90 degrees the top of the view at depth d is y = d; aspect 2 puts the right edge at x = 2d.
  ExpectNearVec(perspective.MultiplyPoint({20, 10, -10}), {1, 1, perspective.MultiplyPoint({0, 0, -10}).z}, 1e-5f);
  ExpectNearMatrix(perspective.inverse() * perspective, Matrix4x4::identity(), 1e-4f);

  const Matrix4x4 ortho = Matrix4x4::Ortho(0, 800, 0, 600, -1, 1);
  ExpectNearVec(ortho.MultiplyPoint({0, 0, 0}), {-1, -1, 0}, 1e-6f);
  ExpectNearVec(ortho.MultiplyPoint({800, 600, 0}), {1, 1, 0}, 1e-6f);
  ExpectNearVec(ortho.MultiplyPoint({400, 300, -1}), {0, 0, 1}, 1e-6f);
}
