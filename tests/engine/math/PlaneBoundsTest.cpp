#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace vb;

TEST(Plane, RaycastCases) {
  struct Row {
    const char* what;
    Plane plane;
    Ray ray;
    bool hit;
    float enter;
  };
  const Plane ground(Vec3::up(), Vec3::zero());
  const std::vector<Row> rows = {
      {"straight down", ground, Ray({0, 10, 0}, {0, -3, 0}), true, 10},
      {"slanted", ground, Ray({0, 1, 0}, {1, -1, 0}), true, std::sqrt(2.0f)},
      {"plane behind the origin", ground, Ray({0, 10, 0}, {0, 1, 0}), false, -10},
      {"parallel", ground, Ray({0, 10, 0}, {1, 0, 0}), false, 0},
      {"parallel on the plane", ground, Ray({0, 0, 0}, {0, 0, 1}), false, 0},
      {"origin on the plane", ground, Ray({5, 0, 5}, {0, -1, 0}), true, 0},
      {"from below through a raised plane", Plane(Vec3(0, 2, 0), Vec3(0, 5, 0)), Ray({0, 0, 0}, {0, 1, 0}), true, 5},
      {"tilted plane by distance", Plane(Vec3(1, 0, 0), -4.0f), Ray({0, 7, 7}, {1, 0, 0}), true, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    float enter = 123.0f;
    EXPECT_EQ(row.plane.Raycast(row.ray, enter), row.hit);
    EXPECT_NEAR(enter, row.enter, 1e-5f);
  }
}

TEST(Plane, DistanceSideAndClosestPoint) {
  Plane plane(Vec3(0, 0, 4), Vec3(1, 2, 3));
  EXPECT_EQ(plane.normal, Vec3::forward());
  EXPECT_FLOAT_EQ(plane.distance, -3.0f);
  EXPECT_FLOAT_EQ(plane.GetDistanceToPoint({9, 9, 1}), -2.0f);
  EXPECT_FALSE(plane.GetSide({9, 9, 1}));
  EXPECT_TRUE(plane.GetSide({0, 0, 3.5f}));
  EXPECT_EQ(plane.ClosestPointOnPlane({9, 8, 1}), Vec3(9, 8, 3));
  plane.SetNormalAndPosition(Vec3::down(), Vec3(0, 5, 0));
  EXPECT_FLOAT_EQ(plane.GetDistanceToPoint(Vec3::zero()), 5.0f);
}

TEST(Bounds, Cases) {
  const Bounds box(Vec3(1, 2, 3), Vec3(2, 4, 6)); // spans (0,0,0) .. (2,4,6)
  EXPECT_EQ(box.min(), Vec3(0, 0, 0));
  EXPECT_EQ(box.max(), Vec3(2, 4, 6));
  EXPECT_EQ(box.size(), Vec3(2, 4, 6));

  struct PointRow {
    Vec3 point;
    bool inside;
    float sqrDistance;
    Vec3 closest;
  };
  const std::vector<PointRow> points = {
      {{1, 1, 1}, true, 0, {1, 1, 1}},
      {{2, 4, 6}, true, 0, {2, 4, 6}},
      {{3, 2, 3}, false, 1, {2, 2, 3}},
      {{-1, -2, 8}, false, 1 + 4 + 4, {0, 0, 6}},
  };
  for (const PointRow& row : points) {
    SCOPED_TRACE(testing::PrintToString(row.point));
    EXPECT_EQ(box.Contains(row.point), row.inside);
    EXPECT_FLOAT_EQ(box.SqrDistance(row.point), row.sqrDistance);
    EXPECT_EQ(box.ClosestPoint(row.point), row.closest);
  }

  struct RayRow {
    const char* what;
    Ray ray;
    bool hit;
    float distance;
  };
  const std::vector<RayRow> rays = {
      {"from outside along x", Ray({-5, 1, 1}, {1, 0, 0}), true, 5},
      {"diagonal into a corner", Ray({-1, -1, -1}, {1, 1, 1}), true, std::sqrt(3.0f)},
      {"from inside", Ray({1, 1, 1}, {0, 0, -1}), true, 0},
      {"pointing away", Ray({-5, 1, 1}, {-1, 0, 0}), false, 0},
      {"passing beside", Ray({-5, 5, 1}, {1, 0, 0}), false, 0},
      {"parallel to a face, outside its slab", Ray({3, 1, -10}, {0, 0, 1}), false, 0},
  };
  for (const RayRow& row : rays) {
    SCOPED_TRACE(row.what);
    float distance = -1.0f;
    EXPECT_EQ(box.IntersectRay(row.ray, distance), row.hit);
    EXPECT_NEAR(distance, row.distance, 1e-5f);
  }

  struct SweepRow {
    const char* what;
    Vec3 from, to;
    float radius;
    bool hit;
  };
  const std::vector<SweepRow> sweeps = {
      {"through the box", {-5, 1, 1}, {5, 1, 1}, 0, true},
      {"ends short of it", {-5, 1, 1}, {-0.5f, 1, 1}, 0, false},
      {"ends short, but its radius reaches", {-5, 1, 1}, {-0.5f, 1, 1}, 0.6f, true},
      {"starts inside", {1, 1, 1}, {1, 1, 20}, 0, true},
      {"passes beside", {-5, 5, 1}, {5, 5, 1}, 0.5f, false},
      {"passes beside within its radius", {-5, 4.5f, 1}, {5, 4.5f, 1}, 0.6f, true},
      {"a point outside", {3, 1, 1}, {3, 1, 1}, 0.5f, false},
      {"a point within its radius", {2.4f, 1, 1}, {2.4f, 1, 1}, 0.5f, true},
  };
  for (const SweepRow& row : sweeps) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(box.IntersectsSweep(row.from, row.to, row.radius), row.hit);
  }

  // Carried by a turn of 90 degrees about y and a shift, the box round the corners.
  const Bounds carried = box.TransformedBy(Matrix4x4::TRS({10, 0, 0}, Quat::Euler(0, 90, 0), Vec3::one()));
  EXPECT_NEAR((carried.min() - Vec3(10, 0, -2)).magnitude(), 0, 1e-4f);
  EXPECT_NEAR((carried.max() - Vec3(16, 4, 0)).magnitude(), 0, 1e-4f);

  EXPECT_TRUE(box.Intersects(Bounds(Vec3(3, 2, 3), Vec3(2, 2, 2)))); // touching faces
  EXPECT_FALSE(box.Intersects(Bounds(Vec3(3.5f, 2, 3), Vec3(2, 2, 2))));

  Bounds grown = box;
  grown.Encapsulate(Vec3(-2, 1, 1));
  grown.Encapsulate(Bounds(Vec3(0, 10, 0), Vec3(1, 1, 1)));
  EXPECT_EQ(grown.min(), Vec3(-2, 0, -0.5f));
  EXPECT_EQ(grown.max(), Vec3(2, 10.5f, 6));
  grown.Expand(1.0f);
  EXPECT_EQ(grown.size(), Vec3(5, 11.5f, 7.5f));
}
