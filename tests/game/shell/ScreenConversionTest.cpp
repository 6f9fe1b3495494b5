#include "game/shell/MathUtil.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using vb::Vec2;
using vb::Vec3;

namespace {

constexpr float EPS = 1e-3f;

void ExpectNear(const Vec3& actual, const Vec3& expected, const std::string& what, float eps = EPS) {
  EXPECT_NEAR(actual.x, expected.x, eps) << what;
  EXPECT_NEAR(actual.y, expected.y, eps) << what;
  EXPECT_NEAR(actual.z, expected.z, eps) << what;
}

vb::Camera& MakeCamera(const Vec3& position, const Vec3& euler, bool main = true) {
  vb::Entity& entity = vb::Entity::Create(main ? "Main Camera" : "Camera");
  if (main) entity.SetTag("MainCamera");
  entity.transform().SetPosition(position);
  entity.transform().SetEulerAngles(euler);
  return entity.AddComponent<vb::Camera>();
}

vb::RectTransform& MakeRect(vb::Transform& parent, const Vec2& anchor, const Vec2& pivot, const Vec2& position,
                            const Vec2& size) {
  vb::RectTransform& rect = vb::RectTransform::On(vb::Entity::Create("Rect", &parent));
  rect.Place(anchor, anchor, position, size, pivot);
  return rect;
}

vb::Canvas& MakeCanvas(const Vec2& reference) {
  vb::Canvas& canvas = vb::Entity::Create("Canvas").AddComponent<vb::Canvas>();
  canvas.SetReferenceResolution(reference);
  return canvas;
}

} // namespace

TEST(MathUtilScreen, ScreenPointsMeetTheGround) {
  struct Row {
    const char* what;
    Vec3 cameraPosition, cameraEuler, screen, planeOffset, world;
  };
  const std::vector<Row> rows = {
      {"centre, looking down 45 degrees", {0, 10, 0}, {45, 0, 0}, {640, 360, 0}, {0, 0, 0}, {0, 0, 10}},
      {"a raised plane", {0, 10, 0}, {45, 0, 0}, {640, 360, 0}, {5, 2, -3}, {0, 2, 8}},
      {"straight down, right of centre",
       {0, 10, 0},
       {90, 0, 0},
       {1280, 360, 0},
       {0, 0, 0},
       {10 * std::tan(30 * vb::Mathf::Deg2Rad) * 1280.0f / 720.0f, 0, 0}},
      {"turned to +x", {0, 10, 0}, {45, 90, 0}, {640, 360, 0}, {0, 0, 0}, {10, 0, 0}},
      {"above the horizon", {0, 10, 0}, {0, 0, 0}, {640, 700, 0}, {0, 0, 0}, {0, 0, 0}},
      {"a plane above the camera is behind the ray", {0, 10, 0}, {45, 0, 0}, {640, 360, 0}, {0, 20, 0}, {0, 0, 0}},
  };
  for (const Row& row : rows) {
    vb::World world;
    vb::Screen::SetSize(1280, 720);
    MakeCamera(row.cameraPosition, row.cameraEuler);
    ExpectNear(MathUtil::ScreenToWorld(row.screen, row.planeOffset), row.world, row.what);
    if (row.planeOffset == Vec3::zero()) ExpectNear(MathUtil::ScreenToWorld(row.screen), row.world, row.what);
  }
}

TEST(MathUtilScreen, RaysComeFromTheMainCamera) {
  vb::World world;
  vb::Screen::SetSize(1280, 720);
  MakeCamera({100, 0, 0}, {0, 0, 0}, false);
  {
    vb::LogCapture log;
    EXPECT_EQ(MathUtil::ScreenToWorld({640, 100, 0}), Vec3::zero());
    EXPECT_TRUE(log.Contains("no main camera"));
  }
  MakeCamera({0, 1, 0}, {0, 0, 0});
  const vb::Ray ray = MathUtil::RayFromScreenPos({640, 360, 0});
  ExpectNear(ray.direction, {0, 0, 1}, "through the centre");
  EXPECT_NEAR(ray.origin.x, 0, EPS);
  EXPECT_GT(MathUtil::RayFromScreenPos({1000, 360, 0}).direction.x, 0) << "right of centre looks right";
  const Vec3 centre = MathUtil::SCREEN_CENTER();
  vb::Screen::SetSize(100, 100);
  EXPECT_EQ(MathUtil::SCREEN_CENTER(), centre) << "captured once";
}

TEST(MathUtilScreen, ConversionsBetweenCameras) {
  vb::World world;
  vb::Screen::SetSize(1280, 720);
  vb::Camera& src = MakeCamera({0, 5, -10}, {20, 0, 0});
  vb::Camera& dst = MakeCamera({30, 2, 4}, {0, -60, 0}, false);
  dst.fieldOfView = 40;
  dst.rect = {0.5f, 0, 0.5f, 1};
  for (const Vec3& point : {Vec3(0, 0, 0), Vec3(3, 1, 7), Vec3(-8, 4, 30)}) {
    const Vec3 moved = MathUtil::ConvertWorldPositionBetweenCameras(point, src, dst);
    ExpectNear(dst.WorldToViewportPoint(moved), src.WorldToViewportPoint(point), "same viewport point and depth", 1e-3f);
  }
  ExpectNear(MathUtil::ConvertScreenPositionBetweenCameras({640, 180, 0}, src, dst), {960, 180, 0}, "into a half-width viewport");
  ExpectNear(MathUtil::ConvertScreenPositionBetweenCameras({1120, 360, 0}, dst, src), {960, 360, 0}, "and back out");
}

TEST(MathUtilScreen, RectanglePositions) {
  vb::World world;
  vb::Screen::SetSize(1280, 720);
  vb::Canvas& canvas = MakeCanvas({1920, 1080}); // 2/3 of a pixel per unit
  vb::RectTransform& target = MakeRect(canvas.transform(), {0, 0}, {0, 0}, {150, 150}, {300, 300});

  const Vec2 local = MathUtil::SwitchPosToRect({400, 300}, target, target);
  EXPECT_NEAR(local.x, (400 - 100) * 1.5f, EPS);
  EXPECT_NEAR(local.y, (300 - 100) * 1.5f, EPS);
  ExpectNear(MathUtil::GetCenterPos(target), {100 + 100, 100 + 100, 0}, "centre of the corners");

  // Centred rectangles meet on a scaled canvas too.
  vb::RectTransform& from = MakeRect(canvas.transform(), {0.3f, 0.6f}, {0.5f, 0.5f}, {-60, 40}, {120, 80});
  vb::RectTransform& to = MakeRect(target.transform(), {1, 1}, {0.5f, 0.5f}, {13, -7}, {50, 30});
  to.SetAnchoredPosition(MathUtil::SwitchToRect(from, to));
  ExpectNear(MathUtil::GetCenterPos(to), MathUtil::GetCenterPos(from), "centred pivots, scaled canvas");

  // A world point in front of the camera, carried through the canvas's rectangle.
  MakeCamera({0, 0, -10}, {0, 0, 0});
  const vb::RectTransform& screen = canvas.rectTransform();
  const Vec2 onCanvas = MathUtil::WorldPosToRectPos({0, 0, 0}, *vb::Camera::main(), screen, screen);
  EXPECT_NEAR(onCanvas.x, 960 - 1920 * 0.5f / (2.0f / 3.0f), EPS)
      << "x: viewport 0.5 of the width, shifted by half over the scale";
  EXPECT_NEAR(onCanvas.y, 540, EPS) << "y: viewport 0.5 of the height, not shifted";
}

TEST(MathUtilScreen, SwitchToRectLaysOneCentreOverAnother) {
  // The pivot-to-centre offsets are in canvas units added to screen pixels, so the rule is exact on a canvas of
  // one unit per pixel, whatever the pivots, anchors and parents.
  struct Row {
    const char* what;
    Vec2 fromAnchor, fromPivot, toAnchor, toPivot;
  };
  const std::vector<Row> rows = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
      {"corner pivots", {0, 0}, {0, 0}, {1, 1}, {1, 1}},
      {"mixed", {1, 0}, {0.2f, 0.9f}, {0, 1}, {0.7f, 0.1f}},
  };
  vb::World world;
  vb::Screen::SetSize(1920, 1080);
  vb::Canvas& canvas = MakeCanvas({1920, 1080});
  vb::RectTransform& panel = MakeRect(canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-200, 100}, {800, 500});
  panel.transform().SetLocalScale({1.5f, 1.5f, 1});
  for (const Row& row : rows) {
    vb::RectTransform& from = MakeRect(canvas.transform(), row.fromAnchor, row.fromPivot, {-60, 40}, {120, 80});
    vb::RectTransform& to = MakeRect(panel.transform(), row.toAnchor, row.toPivot, {13, -7}, {50, 30});
    to.SetAnchoredPosition(MathUtil::SwitchToRect(from, to));
    ExpectNear(MathUtil::GetCenterPos(to), MathUtil::GetCenterPos(from), row.what);
  }
}
