#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace vb;

namespace {

using Floats = std::vector<float>;

Floats Of(const Vec3& v) { return {v.x, v.y, v.z}; }
Floats Of(float f) { return {f}; }
Floats Of(bool b) { return {b ? 1.0f : 0.0f}; }

struct ConventionRow {
  const char* what;
  std::function<Floats()> actual;
  Floats expected;
};

const Quat SOME_ROTATION = Quat::Euler(20.0f, 75.0f, -30.0f);

} // namespace

// The frame, rotation and rounding rules every other layer is written against.
TEST(MathConventions, HoldAsDocumented) {
  const std::vector<ConventionRow> rows = {
      {"positive yaw turns +z to +x", [] { return Of(Quat::AngleAxis(90, Vec3::up()) * Vec3::forward()); }, {1, 0, 0}},
      {"positive pitch tips +z down", [] { return Of(Quat::AngleAxis(90, Vec3::right()) * Vec3::forward()); }, {0, -1, 0}},
      {"positive roll turns +x to +y", [] { return Of(Quat::AngleAxis(90, Vec3::forward()) * Vec3::right()); }, {0, 1, 0}},
      {"euler applies z before y", [] { return Of(Quat::Euler(0, 90, 90) * Vec3::right()); }, {0, 1, 0}},
      {"euler applies x before y", [] { return Of(Quat::Euler(90, 90, 0) * Vec3::up()); }, {1, 0, 0}},
      {"euler applies z before x", [] { return Of(Quat::Euler(90, 0, 90) * Vec3::right()); }, {0, 0, 1}},
      {"normalise of length 1e-5 is zero", [] { return Of(Vec3(1e-5f, 0, 0).normalized()); }, {0, 0, 0}},
      {"normalise of length 1.1e-5 is unit", [] { return Of(Vec3(0, 1.1e-5f, 0).normalized()); }, {0, 1, 0}},
      {"Normalize in place",
       [] {
         Vec3 v(3, 0, 4);
         v.Normalize();
         return Of(v);
       },
       {0.6f, 0, 0.8f}},
      {"vector equality tolerance", [] { return Of(Vec3(1, 2, 3) == Vec3(1, 2, 3.000009f)); }, {1}},
      {"vector inequality past tolerance", [] { return Of(Vec3(1, 2, 3) == Vec3(1, 2, 3.00002f)); }, {0}},
      {"q equals -q",
       [] {
         const Quat q = SOME_ROTATION;
         return Of(q == Quat(-q.x, -q.y, -q.z, -q.w));
       },
       {1}},
      {"quaternions 0.1 degree apart are equal",
       [] { return Of(SOME_ROTATION == SOME_ROTATION * Quat::AngleAxis(0.1f, Vec3::up())); },
       {1}},
      {"quaternions 0.3 degree apart differ",
       [] { return Of(SOME_ROTATION != SOME_ROTATION * Quat::AngleAxis(0.3f, Vec3::up())); },
       {1}},
      {"LookRotation turns +z to the direction",
       [] { return Of(Quat::LookRotation(Vec3(1, 1, 0)) * Vec3::forward()); },
       {std::sqrt(0.5f), std::sqrt(0.5f), 0}},
      {"LookRotation keeps up", [] { return Of(Quat::LookRotation(Vec3(1, 0, 1)) * Vec3::up()); }, {0, 1, 0}},
      {"LookRotation heading is yaw", [] { return Of(Quat::LookRotation(Vec3(-1, 0, -1)).eulerAngles()); }, {0, 225, 0}},
      {"LookRotation of zero is identity", [] { return Of(Quat::LookRotation(Vec3::zero()) == Quat::identity()); }, {1}},
      {"LookRotation along up still faces it", [] { return Of(Quat::LookRotation(Vec3::up()) * Vec3::forward()); }, {0, 1, 0}},
      {"FromToRotation", [] { return Of(Quat::FromToRotation(Vec3(0, 0, 2), Vec3(0, -3, 0)) * Vec3::forward()); }, {0, -1, 0}},
      {"FromToRotation of opposites",
       [] { return Of(Quat::FromToRotation(Vec3::right(), Vec3::left()) * Vec3::right()); },
       {-1, 0, 0}},
      {"RotateTowards steps by the limit",
       [] { return Of(Quat::Angle(Quat::identity(), Quat::RotateTowards(Quat::identity(), Quat::Euler(0, 90, 0), 30))); },
       {30}},
      {"RotateTowards stops at the target",
       [] { return Of(Quat::RotateTowards(Quat::identity(), Quat::Euler(0, 90, 0), 120) * Vec3::forward()); },
       {1, 0, 0}},
      {"Angle between rotations", [] { return Of(Quat::Angle(Quat::Euler(0, 10, 0), Quat::Euler(0, -80, 0))); }, {90}},
      {"Angle of q and -q is 0",
       [] {
         const Quat q = SOME_ROTATION;
         return Of(Quat::Angle(q, Quat(-q.x, -q.y, -q.z, -q.w)));
       },
       {0}},
      {"eulerAngles round trip", [] { return Of(Quat::Euler(10, 20, 30).eulerAngles()); }, {10, 20, 30}},
      {"eulerAngles wrap to [0, 360)", [] { return Of(Quat::Euler(-10, 370, -90).eulerAngles()); }, {350, 10, 270}},
      {"eulerAngles looking straight down",
       [] {
         const Quat q = Quat::Euler(90, 40, 25);
         return Of(Quat::Euler(q.eulerAngles()) == q);
       },
       {1}},
      {"eulerAngles looking straight up",
       [] {
         const Quat q = Quat::Euler(-90, 40, 25);
         return Of(Quat::Euler(q.eulerAngles()) == q);
       },
       {1}},
      {"ToAngleAxis",
       [] {
         float deg;
         Vec3 axis;
         Quat::AngleAxis(-50, Vec3::up()).ToAngleAxis(deg, axis);
         return Of(axis * deg);
       },
       {0, -50, 0}},
      {"Inverse undoes", [] { return Of(Quat::Inverse(SOME_ROTATION) * (SOME_ROTATION * Vec3(1, 2, 3))); }, {1, 2, 3}},
      {"Slerp clamps t", [] { return Of(Quat::Slerp(Quat::identity(), Quat::Euler(0, 90, 0), 2) * Vec3::forward()); }, {1, 0, 0}},
      {"Slerp halfway", [] { return Of(Quat::Slerp(Quat::identity(), Quat::Euler(0, 90, 0), 0.5f).eulerAngles()); }, {0, 45, 0}},
      {"Lerp clamps above", [] { return Of(Mathf::Lerp(0, 10, 1.5f)); }, {10}},
      {"Lerp clamps below", [] { return Of(Mathf::Lerp(0, 10, -1)); }, {0}},
      {"InverseLerp of equal ends is 0", [] { return Of(Mathf::InverseLerp(5, 5, 3)); }, {0}},
      {"InverseLerp runs downwards", [] { return Of(Mathf::InverseLerp(10, 0, 2.5f)); }, {0.75f}},
      {"InverseLerp clamps", [] { return Of(Mathf::InverseLerp(0, 10, 20)); }, {1}},
      {"Vec3 Lerp clamps", [] { return Of(Vec3::Lerp(Vec3::zero(), Vec3::one(), 3)); }, {1, 1, 1}},
      {"RoundToInt halves to even",
       [] {
         Floats out;
         for (float f : {0.5f, 1.5f, -0.5f, 2.5f, -1.5f, -2.5f, 0.49999997f, 2.5000002f}) {
           out.push_back(float(Mathf::RoundToInt(f)));
         }
         return out;
       },
       {0, 2, 0, 2, -2, -2, 0, 3}},
      {"Sign of -0 is +1", [] { return Of(Mathf::Sign(-0.0f)); }, {1}},
      {"Sign of a tiny negative is -1", [] { return Of(Mathf::Sign(-1e-30f)); }, {-1}},
      {"DeltaAngle takes the short way", [] { return Of(Mathf::DeltaAngle(350, 10)); }, {20}},
      {"Repeat wraps negatives", [] { return Of(Mathf::Repeat(-30, 360)); }, {330}},
      {"SignedAngle follows the left-handed yaw",
       [] { return Of(Vec3::SignedAngle(Vec3::forward(), Vec3::right(), Vec3::up())); },
       {90}},
      {"Cross of right and up is forward", [] { return Of(Vec3::Cross(Vec3::right(), Vec3::up())); }, {0, 0, 1}},
  };
  for (const ConventionRow& row : rows) {
    SCOPED_TRACE(row.what);
    const Floats actual = row.actual();
    ASSERT_EQ(actual.size(), row.expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
      EXPECT_NEAR(actual[i], row.expected[i], 1e-4f) << "component " << i;
    }
  }
}

TEST(MathConventions, SmoothDampSettlesWithoutOvershoot) {
  float velocity = 0.0f;
  float value = 0.0f;
  float highest = 0.0f;
  for (int frame = 0; frame < 300; ++frame) {
    value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
    highest = Mathf::Max(highest, value);
  }
  EXPECT_NEAR(value, 10.0f, 1e-3f);
  EXPECT_LE(highest, 10.0f);
}
