#include "engine/math/Vec2Int.h"

#include "UiTestKit.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vb;

namespace {

constexpr float EPS = 1e-3f;

void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, EPS) << what;
  EXPECT_NEAR(actual.y, expected.y, EPS) << what;
  EXPECT_NEAR(actual.width, expected.width, EPS) << what;
  EXPECT_NEAR(actual.height, expected.height, EPS) << what;
}

void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, EPS) << what;
  EXPECT_NEAR(actual.y, expected.y, EPS) << what;
  EXPECT_NEAR(actual.z, expected.z, EPS) << what;
}

} // namespace

TEST(RectTransforms, AnchorsPivotsAndScaledCanvasesGiveScreenRectangles) {
  struct Placement {
    Vec2 anchorMin, anchorMax, pivot, position, size;
  };
  struct Row {
    const char* what;
    Vec2Int screen;
    Vec2 reference;
    float match;
    std::vector<Placement> chain; ///< from the canvas down; the last one is measured
    Vec3 parentScale;             ///< local scale of the first rectangle of the chain
    Rect world;
  };
  const Vec2 C{0.5f, 0.5f}, LL{0, 0}, TR{1, 1};
  const std::vector<Row> rows = {
      {"centred, one unit per pixel", {1280, 720}, {0, 0}, 0, {{C, C, C, {0, 0}, {100, 50}}}, {1, 1, 1}, {590, 335, 100, 50}},
      {"lower-left on a 2/3 canvas",
       {1280, 720},
       {1920, 1080},
       0,
       {{LL, LL, LL, {30, 60}, {300, 150}}},
       {1, 1, 1},
       {20, 40, 200, 100}},
      {"stretched with a margin",
       {1920, 1080},
       {1920, 1080},
       0,
       {{LL, TR, C, {0, 0}, {-100, -100}}},
       {1, 1, 1},
       {50, 50, 1820, 980}},
      {"top-right corner", {1280, 720}, {0, 0}, 0, {{TR, TR, TR, {-10, -10}, {200, 100}}}, {1, 1, 1}, {1070, 610, 200, 100}},
      {"wide screen matched on height",
       {2560, 1080},
       {1920, 1080},
       1,
       {{{1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 100}}},
       {1, 1, 1},
       {2460, 0, 100, 100}},
      {"half-way match",
       {1920, 540},
       {1920, 1080},
       0.5f,
       {{C, C, C, {0, 0}, {100, 100}}},
       {1, 1, 1},
       {960 - 35.35534f, 270 - 35.35534f, 70.71068f, 70.71068f}},
      {"nested, stretched on one axis",
       {1280, 720},
       {0, 0},
       0,
       {{LL, LL, LL, {100, 100}, {400, 200}}, {{0.5f, 0}, {1, 1}, LL, {10, 10}, {0, -20}}},
       {1, 1, 1},
       {310, 110, 200, 180}},
      {"under a scaled parent",
       {1280, 720},
       {0, 0},
       0,
       {{C, C, C, {0, 0}, {200, 200}}, {C, C, C, {10, 0}, {20, 20}}},
       {2, 2, 1},
       {640, 340, 40, 40}},
  };
  for (const Row& row : rows) {
    test::UiRig rig(row.screen.x, row.screen.y);
    Canvas& canvas = test::MakeCanvas(row.reference, row.match);
    Transform* parent = &canvas.transform();
    RectTransform* rect = nullptr;
    for (const Placement& p : row.chain) {
      rect = &RectTransform::On(Entity::Create("Rect", parent));
      rect->Place(p.anchorMin, p.anchorMax, p.position, p.size, p.pivot);
      if (parent == &canvas.transform()) rect->transform().SetLocalScale(row.parentScale);
      parent = &rect->transform();
    }
    // Measured before any frame ran: the canvas fits itself to the screen when asked.
    const Rect world = test::WorldRectOf(*rect);
    ExpectRect(world, row.world, row.what);

    Vec2 local;
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(*rect, world.center(), local)) << row.what;
    EXPECT_NEAR(local.x, rect->rect().center().x, EPS) << row.what;
    EXPECT_NEAR(local.y, rect->rect().center().y, EPS) << row.what;
    EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(*rect, world.position() + Vec2(0.01f, 0.01f))) << row.what;
    EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(*rect, world.position() - Vec2(0.01f, 0.01f))) << row.what;
    EXPECT_NEAR(rect->position().x, world.x + world.width * rect->pivot().x, EPS) << row.what;
  }
}

TEST(RectTransforms, PositionsWrittenToTheTransformBecomeOffsets) {
  test::UiRig rig;
  Canvas& canvas = test::MakeCanvas({1920, 1080});
  RectTransform& box = test::MakeRect(canvas.transform(), "Box", {100, 50}, {60, 60});
  const Vec3 before = box.position();

  box.SetPosition({320, 200, 0});
  ExpectNear(box.position(), {320, 200, 0}, "SetPosition");
  ExpectNear(box.anchoredPosition(), Vec2(320 - 640, 200 - 360) * 1.5f, "SetPosition");

  box.transform().SetPosition(before); // straight to the Transform, as a name tag might
  ExpectNear(box.position(), before, "written to the Transform");
  ExpectNear(box.anchoredPosition(), Vec2(100, 50), "written to the Transform");

  RectTransform& holder = test::MakeRect(canvas.transform(), "Holder", {-300, 0}, {200, 200});
  box.transform().SetParent(&holder.transform(), true);
  ExpectNear(box.position(), before, "re-parenting keeps the place on screen");
  ExpectNear(box.anchoredPosition(), Vec2(400, 50), "re-parented");
}

TEST(RectTransforms, OffsetsAndSizesWithCurrentAnchors) {
  test::UiRig rig;
  Canvas& canvas = test::MakeCanvas();
  RectTransform& bar = RectTransform::On(Entity::Create("Bar", &canvas.transform()));
  bar.Place({0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
  bar.SetOffsetMin({20, -80});
  bar.SetOffsetMax({-20, -10});
  ExpectRect(test::WorldRectOf(bar), {20, 640, 1240, 70}, "a top bar with margins");
  bar.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100);
  EXPECT_NEAR(test::WorldRectOf(bar).height, 100, EPS);
  bar.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  EXPECT_NEAR(test::WorldRectOf(bar).width, 300, EPS);
  EXPECT_NEAR(bar.sizeDelta().x, 300 - 1280, EPS);
}
