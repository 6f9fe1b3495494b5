#include "game/shell/MathUtil.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using vb::Vec2;
using vb::Vec3;

TEST(MathUtil, LerpBetween) {
  struct Row {
    float outputFrom, outputTo, inFrom, inTo, input, expected;
  };
  const std::vector<Row> rows = {
      {1, 8, 0.9f, 0, 0.9f, 1},     {1, 8, 0.9f, 0, 5, 1}, {1, 8, 0.9f, 0, 0, 8}, {1, 8, 0.9f, 0, -3, 8},
      {1, 8, 0.9f, 0, 0.45f, 4.5f}, {2, 6, 0, 0, -1, 2},   {2, 6, 0, 0, 0, 2},    {2, 6, 0, 0, 7, 2},
      {10, 0, 2, 4, 3.5f, 2.5f},    {10, 0, 2, 4, 9, 0},
  };
  for (const Row& r : rows) {
    EXPECT_NEAR(MathUtil::LerpBetween(r.outputFrom, r.outputTo, r.inFrom, r.inTo, r.input), r.expected, 1e-5f)
        << r.outputFrom << ' ' << r.outputTo << ' ' << r.inFrom << ' ' << r.inTo << ' ' << r.input;
  }
}

TEST(MathUtil, AngleNormalisation) {
  struct Row {
    float angle, to180, to360;
  };
  const std::vector<Row> rows = {
      {540, 180, 180}, {-540, -180, 180}, {181, -179, 181}, {180, 180, 180},        {-180, -180, 180},
      {360, 0, 0},     {-90, -90, 270},   {725, 5, 5},      {-0.5f, -0.5f, 359.5f}, {0, 0, 0},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(MathUtil::NormalizeAngle180(r.angle), r.to180) << r.angle;
    EXPECT_EQ(MathUtil::NormalizeAngle360(r.angle), r.to360) << r.angle;
  }
  const Vec3 euler = MathUtil::NormalizeAngle180(Vec3(540, 181, -200));
  EXPECT_EQ(euler.x, 180.0f);
  EXPECT_EQ(euler.y, -179.0f);
  EXPECT_EQ(euler.z, 160.0f);
}

TEST(MathUtil, VectorToAngle) {
  struct Row {
    Vec3 vector;
    float heading;
  };
  const std::vector<Row> rows = {
      {{1, 0, 0}, 90}, {{0, 0, -1}, 180},   {{-1, 0, 0}, -90},       {{0, 5, 0}, 0},      {{0, 0, 3}, 0},
      {{1, 7, 1}, 45}, {{-2, 0, -2}, -135}, {{5e-8f, 0, -5e-8f}, 0}, {{2e-7f, 0, 0}, 90},
  };
  for (const Row& r : rows) {
    EXPECT_NEAR(MathUtil::VectorToAngleXZ(r.vector), r.heading, 1e-4f) << r.vector;
    EXPECT_NEAR(MathUtil::VectorToAngle(Vec2(r.vector.x, r.vector.z)), r.heading, 1e-4f) << r.vector;
  }
  EXPECT_EQ(MathUtil::VectorToAngleXZ(Vec3(0, 0, -1)), 180.0f); // exactly, not wrapped to -180
}

TEST(MathUtil, ZeroSignAndValidity) {
  struct Row {
    float value;
    bool isZero;
    int sign;
  };
  const std::vector<Row> rows = {
      {0, true, 1},      {-0.0f, true, 1},      {1e-7f, true, 1}, {-1e-7f, true, -1},
      {2e-7f, false, 1}, {-0.0001f, false, -1}, {3, false, 1},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(MathUtil::IsZero(r.value), r.isZero) << r.value;
    EXPECT_EQ(MathUtil::IsNotZero(r.value), !r.isZero) << r.value;
    EXPECT_EQ(MathUtil::SignInt(r.value), r.sign) << r.value;
  }
  EXPECT_FALSE(MathUtil::IsValidVector3(MathUtil::INVALID_VECTOR3));
  EXPECT_FALSE(MathUtil::IsValidVector2(Vec2(MathUtil::INVALID_VECTOR2)));
  EXPECT_EQ(MathUtil::INVALID_VECTOR2.z, 0.0f);
  EXPECT_FALSE(MathUtil::IsValidVector3(Vec3(1, 2, std::numeric_limits<float>::quiet_NaN())));
  EXPECT_TRUE(MathUtil::IsValidVector3(Vec3(1, 2, 3)));
  EXPECT_TRUE(MathUtil::IsValidVector2(Vec2(0, -4)));
  EXPECT_EQ(MathUtil::GROUND_PLANE.GetDistanceToPoint(Vec3(3, 2, 1)), 2.0f);
  EXPECT_EQ(MathUtil::FLIGHT_PLANE.GetDistanceToPoint(Vec3(3, 2, 1)), -3.0f);
}

TEST(MathUtil, Distances) {
  const Vec3 p1(1, 100, 2);
  const Vec3 p2(4, -7, 6);
  EXPECT_FLOAT_EQ(MathUtil::Distance_XZ(p1, p2), 5.0f);
  EXPECT_FLOAT_EQ(MathUtil::DistanceSq_XZ(p1, p2), 25.0f);
  EXPECT_FLOAT_EQ(MathUtil::DistanceSq(p1, p2), 9 + 107 * 107 + 16);
  EXPECT_FLOAT_EQ(MathUtil::Distance(1, 2, 4, 6), 5.0f);
  EXPECT_FLOAT_EQ(MathUtil::DistanceSq(1, 2, 4, 6), 25.0f);
  EXPECT_FLOAT_EQ(MathUtil::Magnitude_XZ(Vec3(3, 50, -4)), 5.0f);
  EXPECT_FLOAT_EQ(MathUtil::MagnitudeSq_XZ(Vec3(3, 50, -4)), 25.0f);
}

TEST(MathUtil, RotatedAndResizedVectors) {
  EXPECT_EQ(MathUtil::RotatedVector(Vec3(0, 0, 2), 90, Vec3::up()), Vec3(2, 0, 0));
  EXPECT_EQ(MathUtil::RotatedVector(Vec3(0, 0, 2), -90, Vec3(0, 5, 0)), Vec3(-2, 0, 0));
  EXPECT_EQ(MathUtil::NormalizeToLength(Vec3(3, 0, 4), 10), Vec3(6, 0, 8));
  EXPECT_EQ(MathUtil::NormalizeToLength(Vec3::zero(), 10), Vec3::zero());
  EXPECT_EQ(MathUtil::NormalizeToLength(Vec3(1e-6f, 0, 0), 10), Vec3::zero());
}

TEST(MathUtil, IsSameDir) {
  struct Row {
    const char* what;
    Vec3 a, b;
    float tolerance;
    bool same;
  };
  const std::vector<Row> rows = {
      {"zero vector, side test", {0, 0, 1}, {0, 0, 0}, 0, false},
      {"zero vector, negative tolerance", {0, 0, 1}, {0, 0, 0}, -0.5f, false},
      {"parallel, tight tolerance", {0, 0, 1}, {0, 0, 5}, 0.99f, true},
      {"45 degrees against 0.85", {0, 0, 1}, {1, 0, 1}, 0.85f, false},
      {"45 degrees against 0.7", {0, 0, 1}, {1, 0, 1}, 0.7f, true},
      {"perpendicular is not the same side", {0, 0, 1}, {1, 0, 0}, 0, false},
      {"slightly forward is the same side", {0, 0, 1}, {100, 0, 0.01f}, 0, true},
      {"tiny vectors still count in the side test", {0, 0, 1e-6f}, {0, 0, 1e-6f}, 0, true},
      {"opposite with a negative tolerance", {0, 0, 1}, {0, 0, -1}, -0.5f, false},
      {"perpendicular with a negative tolerance", {0, 0, 1}, {1, 0, 0}, -0.5f, true},
      {"strict at the boundary", {0, 0, 1}, {0, 0, 1}, 1.0f, false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(MathUtil::IsSameDir(r.a, r.b, r.tolerance), r.same) << r.what;
  }
}

TEST(MathUtil, IsInFrontUsesTheFirstTransformsHeading) {
  vb::World world;
  vb::Transform& car = vb::Entity::Create("Car").transform();
  vb::Transform& ball = vb::Entity::Create("Ball").transform();
  car.SetPosition({0, 0, 0});
  car.SetEulerAngles({0, 90, 0}); // facing +x
  ball.SetPosition({5, 0, 1});
  EXPECT_TRUE(MathUtil::IsInFront(car, ball, 0.9f));
  EXPECT_FALSE(MathUtil::IsInFront(ball, car, 0)) << "the ball faces +z, the car is behind-left of it";
  ball.SetPosition({-5, 0, 0});
  EXPECT_FALSE(MathUtil::IsInFront(car, ball, 0));
}

TEST(MathUtil, SortRaycastHitByDistAscending) {
  struct Row {
    float x, y;
    int result;
  };
  const std::vector<Row> rows = {{1, 2, -1}, {2, 1, 1}, {3, 3, 1}, {0, 0, 1}, {-1, 0, -1}};
  for (const Row& r : rows) {
    vb::RaycastHit x;
    vb::RaycastHit y;
    x.distance = r.x;
    y.distance = r.y;
    EXPECT_EQ(MathUtil::SortRaycastHit_ByDist_Ascending(x, y), r.result) << r.x << " against " << r.y;
  }
}

TEST(MathUtil, SortRaycastHitPutsRealRayCastHitsNearestFirst) {
  vb::PhysicsWorld physics;
  vb::World world;
  world.AddSystem(physics);
  // Made far to near, so the cast is unlikely to report them in order by chance.
  for (const auto& [name, z] : std::vector<std::pair<std::string, float>>{{"far", 9}, {"middle", 6}, {"near", 3}}) {
    vb::Entity& box = vb::Entity::Create(name);
    box.transform().SetPosition({0, 0, z});
    box.AddComponent<vb::BoxCollider>();
  }
  std::vector<vb::RaycastHit> hits = vb::Physics::RaycastAll(vb::Ray({0, 0, 0}, {0, 0, 1}), 100);
  std::sort(hits.begin(), hits.end(),
            [](const vb::RaycastHit& a, const vb::RaycastHit& b) { return MathUtil::SortRaycastHit_ByDist_Ascending(a, b) < 0; });
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].entity->name(), "near");
  EXPECT_EQ(hits[1].entity->name(), "middle");
  EXPECT_EQ(hits[2].entity->name(), "far");
  EXPECT_NEAR(hits[0].distance, 2.5f, 1e-3f);
}

TEST(MathUtil, Md5Sum) {
  struct Row {
    const char* text;
    const char* digest;
  };
  const std::vector<Row> rows = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {"Grüße aus Zürich — 東京", "3bf4d1c059beca438355be84a018da0e"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(MathUtil::Md5Sum(r.text), r.digest) << r.text;
  }
}
