#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include "UiTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace vb;

namespace {

/// The overlay's triangles as corner triples.
struct Triangle {
  Vertex2D a, b, c;
  float SignedArea() const {
    return 0.5f * ((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                   (c.position.x - a.position.x) * (b.position.y - a.position.y));
  }
};

std::vector<Triangle> TrianglesOf(const DrawList2D& list) {
  std::vector<Triangle> triangles;
  const auto& v = list.vertices();
  const auto& i = list.indices();
  for (size_t k = 0; k + 2 < i.size(); k += 3) triangles.push_back({v[i[k]], v[i[k + 1]], v[i[k + 2]]});
  return triangles;
}

/// Covered area and bounding box of the overlay's triangles.
struct Coverage {
  float area = 0;
  Rect box;
};

Coverage CoverageOf(const DrawList2D& list) {
  Coverage coverage;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Triangle& t : TrianglesOf(list)) {
    EXPECT_GE(t.SignedArea(), 0) << "every triangle is counter-clockwise";
    coverage.area += t.SignedArea();
    if (t.SignedArea() <= 0) continue;
    for (const Vertex2D* v : {&t.a, &t.b, &t.c}) {
      x0 = std::min(x0, v->position.x);
      y0 = std::min(y0, v->position.y);
      x1 = std::max(x1, v->position.x);
      y1 = std::max(y1, v->position.y);
    }
  }
  coverage.box = {x0, y0, x1 - x0, y1 - y0};
  return coverage;
}

Image& MakeImage(Transform& parent, const Vec2& position, const Vec2& size, const Color& color = Color::white()) {
  Image& image = test::MakeRect(parent, "Image", position, size, {0, 0}, {0, 0}).entity().AddComponent<Image>();
  image.SetColor(color);
  return image;
}

} // namespace

TEST(UiDraw, ImagesLandOnTheirScreenRectangleInHierarchyOrder) {
  test::UiRig rig;
  Canvas& top = test::MakeCanvas({0, 0}, 0, 5);
  Canvas& bottom = test::MakeCanvas();
  Image& parent = MakeImage(bottom.transform(), {100, 50}, {200, 100}, Color::red());
  MakeImage(parent.transform(), {10, 10}, {20, 20}, Color::green());
  MakeImage(bottom.transform(), {400, 50}, {10, 10}, Color::blue());
  MakeImage(top.transform(), {0, 0}, {5, 5}, Color::yellow());
  Image& hidden = MakeImage(bottom.transform(), {0, 0}, {5, 5});
  hidden.entity().SetActive(false);
  Image& disabled = MakeImage(bottom.transform(), {0, 0}, {5, 5});
  disabled.SetEnabled(false);
  rig.Frame();

  const std::vector<Triangle> triangles = TrianglesOf(rig.overlay);
  ASSERT_EQ(triangles.size(), 8u);
  const std::vector<Color> order = {Color::red(), Color::green(), Color::blue(), Color::yellow()};
  for (size_t q = 0; q < order.size(); ++q) EXPECT_EQ(triangles[q * 2].a.color, order[q]) << q;
  const Vertex2D* corners = &rig.overlay.vertices()[0];
  EXPECT_EQ(corners[0].position, Vec2(100, 50));
  EXPECT_EQ(corners[2].position, Vec2(300, 150));
  EXPECT_EQ(rig.overlay.vertices()[4].position, Vec2(110, 60)) << "the child sits inside its parent";
  for (const Triangle& t : triangles) EXPECT_GT(t.SignedArea(), 0);
}

TEST(UiDraw, CanvasGroupsMultiplyAlphaAndScaledCanvasesScale) {
  test::UiRig rig(960, 540);
  Canvas& canvas = test::MakeCanvas({1920, 1080});
  Image& outer = MakeImage(canvas.transform(), {200, 100}, {400, 200});
  outer.entity().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  Image& inner = MakeImage(outer.transform(), {0, 0}, {100, 100}, Color(1, 1, 1, 0.5f));
  inner.entity().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  rig.Frame();
  const auto& v = rig.overlay.vertices();
  ASSERT_EQ(v.size(), 8u);
  EXPECT_FLOAT_EQ(v[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(v[4].color.a, 0.125f);
  EXPECT_EQ(v[0].position, Vec2(100, 50)) << "half-size screen, half-size layout";
  EXPECT_EQ(v[2].position, Vec2(300, 150));
}

TEST(UiDraw, FillAmountCutsTheImage) {
  struct Row {
    const char* what;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area; ///< fraction of the image
    Rect box;   ///< in fractions of the image
  };
  const std::vector<Row> rows = {
      {"full", FillMethod::Horizontal, 0, true, 1, 1, {0, 0, 1, 1}},
      {"empty", FillMethod::Horizontal, 0, true, 0, 0, {}},
      {"quarter from the left", FillMethod::Horizontal, 0, true, 0.25f, 0.25f, {0, 0, 0.25f, 1}},
      {"quarter from the right", FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {0.75f, 0, 0.25f, 1}},
      {"top half", FillMethod::Vertical, 1, true, 0.5f, 0.5f, {0, 0.5f, 1, 0.5f}},
      {"radial quarter from the top, clockwise", FillMethod::Radial360, 2, true, 0.25f, 0.25f, {0.5f, 0.5f, 0.5f, 0.5f}},
      {"radial eighth from the bottom, clockwise", FillMethod::Radial360, 0, true, 0.125f, 0.125f, {0, 0, 0.5f, 0.5f}},
      {"radial quarter from the right, counter-clockwise",
       FillMethod::Radial360,
       1,
       false,
       0.25f,
       0.25f,
       {0.5f, 0.5f, 0.5f, 0.5f}},
      {"radial 60 % from the left (the sweep is by angle, not area)",
       FillMethod::Radial360,
       3,
       true,
       0.6f,
       0.5908162f,
       {0, 0.136729f, 1, 0.863271f}},
  };
  for (const Row& row : rows) {
    test::UiRig rig;
    Canvas& canvas = test::MakeCanvas();
    Image& image = MakeImage(canvas.transform(), {100, 100}, {200, 100});
    image.SetFillMethod(row.method);
    image.SetFillOrigin(row.origin);
    image.SetFillClockwise(row.clockwise);
    image.SetFillAmount(row.amount);
    rig.Frame();
    const Coverage c = CoverageOf(rig.overlay);
    EXPECT_NEAR(c.area, row.area * 200 * 100, 1.0f) << row.what;
    if (row.area == 0) continue;
    EXPECT_NEAR(c.box.x, 100 + row.box.x * 200, 0.02f) << row.what;
    EXPECT_NEAR(c.box.y, 100 + row.box.y * 100, 0.02f) << row.what;
    EXPECT_NEAR(c.box.width, row.box.width * 200, 0.02f) << row.what;
    EXPECT_NEAR(c.box.height, row.box.height * 100, 0.02f) << row.what;
  }
}
