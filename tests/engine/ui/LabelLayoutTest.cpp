#include "engine/core/World.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"
#include "engine/ui/Utf8.h"

#include "UiTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace vb;

namespace {

/// Bounding box of a layout's glyphs.
Rect InkOf(const TextLayoutResult& layout) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const PlacedGlyph& g : layout.glyphs) {
    x0 = std::min(x0, g.min.x);
    y0 = std::min(y0, g.min.y);
    x1 = std::max(x1, g.max.x);
    y1 = std::max(y1, g.max.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Label& MakeLabel(Canvas& canvas, const std::string& text, const Vec2& size) {
  Label& label = test::MakeRect(canvas.transform(), "Label", {0, 0}, size).entity().AddComponent<Label>();
  label.SetText(text);
  return label;
}

} // namespace

TEST(Font, HasAndRastersEveryCharacterOfTheSevenLanguages) {
  const std::vector<std::pair<const char*, std::string>> samples = {
      {"English", "The quick brown fox jumps over the lazy dog 0123456789 !?.,:;'\"()-+%&"},
      {"German", "Größe übermäßig ÄÖÜäöüß"},
      {"French", "Élève à l'hôtel ça déjà où ïëœæ ÇÀÂÊÎÔÛÙŸ «»"},
      {"Spanish", "¡Niño! ¿Qué? ñÑ áéíóúü ÁÉÍÓÚ"},
      {"Italian", "Città perché è ì ò ù È"},
      {"Portuguese", "Ação não coração ãõâêôç ÃÕÂÊÔÇ"},
      {"Turkish", "ğĞ şŞ ıİ çÇ öÖ üÜ"},
  };
  Font& font = Font::Default();
  ASSERT_TRUE(font.valid());
  for (const auto& [language, text] : samples) {
    for (char32_t c : Utf8::Decode(text)) {
      if (c == ' ') continue;
      EXPECT_TRUE(font.HasGlyph(c)) << language << " U+" << std::hex << static_cast<uint32_t>(c);
      const Font::Glyph& glyph = font.GetGlyph(c, 24);
      ASSERT_GT(glyph.size.x * glyph.size.y, 0) << language << " U+" << std::hex << static_cast<uint32_t>(c);
      // The glyph's atlas box holds coverage.
      const Texture2D& page = *font.pages()[static_cast<size_t>(glyph.page)];
      const int x0 = static_cast<int>(glyph.uvMin.x * page.width), y0 = static_cast<int>(glyph.uvMin.y * page.height);
      int ink = 0;
      for (int y = y0; y < y0 + static_cast<int>(glyph.size.y); ++y)
        for (int x = x0; x < x0 + static_cast<int>(glyph.size.x); ++x)
          ink += page.pixels[static_cast<size_t>(y * page.width + x)];
      EXPECT_GT(ink, 0) << language << " U+" << std::hex << static_cast<uint32_t>(c);
    }
  }
}

TEST(Font, AGlyphMeasuredWithoutAViewAdvancesAsTheDrawnOne) {
  const struct {
    const char* text;
    int pixelSize;
  } rows[] = {{"Wij fiÄŁ 0.9", 13}, {"OVERTIME 3:00", 40}, {"Größe ğş", 97}};
  Font& font = Font::Default();
  for (const auto& row : rows) {
    for (char32_t c : Utf8::Decode(row.text)) {
      SCOPED_TRACE(testing::Message() << row.pixelSize << " U+" << std::hex << static_cast<uint32_t>(c));
      float drawn = 0;
      {
        World seen;
        const Font::Glyph& glyph = font.GetGlyph(c, row.pixelSize);
        drawn = glyph.advance;
        if (c != ' ') EXPECT_GT(glyph.size.x * glyph.size.y, 0);
      }
      World unseen;
      unseen.SetHasView(false);
      const Font::Glyph& measured = font.GetGlyph(c, row.pixelSize);
      EXPECT_EQ(measured.advance, drawn);
      EXPECT_EQ(measured.size.x * measured.size.y, 0) << "nothing is rasterised unseen";
    }
  }
}

TEST(LabelLayout, WrapsInsideItsWidth) {
  struct Row {
    const char* what;
    std::string text;
    bool wrap;
    int lines;
    bool inside;
  };
  const std::vector<Row> rows = {
      {"words wrap at spaces", "alpha beta gamma delta epsilon zeta", true, 3, true},
      {"a word too long breaks between letters", "Donaudampfschifffahrtsgesellschaft", true, 3, true},
      {"without wrapping a line runs on", "alpha beta gamma delta epsilon zeta", false, 1, false},
      {"explicit breaks count without wrapping", "one\ntwo\n\nfour", false, 4, true},
  };
  test::UiRig rig;
  Canvas& canvas = test::MakeCanvas();
  Label& label = MakeLabel(canvas, "", {200, 400});
  for (const Row& row : rows) {
    label.SetText(row.text);
    label.SetWrap(row.wrap);
    const TextLayoutResult& layout = label.Layout();
    const Rect ink = InkOf(layout);
    if (row.lines > 1 && row.wrap)
      EXPECT_GE(layout.lineCount, row.lines) << row.what;
    else
      EXPECT_EQ(layout.lineCount, row.lines) << row.what;
    EXPECT_EQ(ink.xMax() <= label.rectTransform().rect().xMax() + 0.5f, row.inside) << row.what;
    EXPECT_GE(ink.xMin(), label.rectTransform().rect().xMin() - 0.5f) << row.what;
    EXPECT_NEAR(layout.size.y, InkOf(layout).height, label.fontSize() * 1.5f) << row.what;
  }
}

TEST(LabelLayout, AlignsInItsRectangle) {
  test::UiRig rig;
  Canvas& canvas = test::MakeCanvas();
  Label& label = MakeLabel(canvas, "Mid", {600, 300});
  label.SetFontSize(40);
  const Rect box = label.rectTransform().rect();
  for (int a = 0; a < 9; ++a) {
    label.SetAlignment(static_cast<TextAnchor>(a));
    const Rect ink = InkOf(label.Layout());
    const float tolerance = 6; // side bearings and the space above capitals
    switch (a % 3) {
    case 0:
      EXPECT_NEAR(ink.xMin(), box.xMin(), tolerance) << a;
      break;
    case 1:
      EXPECT_NEAR(ink.center().x, box.center().x, tolerance) << a;
      break;
    default:
      EXPECT_NEAR(ink.xMax(), box.xMax(), tolerance) << a;
      break;
    }
    switch (a / 3) {
    case 0:
      EXPECT_NEAR(ink.yMax(), box.yMax(), label.fontSize() * 0.4f) << a;
      break;
    case 1:
      EXPECT_NEAR(ink.center().y, box.center().y, label.fontSize() * 0.3f) << a;
      break;
    default:
      EXPECT_NEAR(ink.yMin(), box.yMin(), label.fontSize() * 0.4f) << a;
      break;
    }
    EXPECT_TRUE(ink.xMin() >= box.xMin() - 1 && ink.xMax() <= box.xMax() + 1 && ink.yMin() >= box.yMin() - 1 &&
                ink.yMax() <= box.yMax() + 1)
        << a;
  }
}

TEST(LabelLayout, SizeTagsAndLinesChangeTheGlyphs) {
  test::UiRig rig;
  Canvas& canvas = test::MakeCanvas();
  Label& label = MakeLabel(canvas, "<size=64>H</size>H\nH", {600, 300});
  const std::vector<PlacedGlyph>& glyphs = label.Layout().glyphs;
  ASSERT_EQ(glyphs.size(), 3u);
  const float big = glyphs[0].max.y - glyphs[0].min.y;
  const float small = glyphs[1].max.y - glyphs[1].min.y;
  EXPECT_NEAR(big / small, 2.0f, 0.15f);
  EXPECT_NEAR(glyphs[0].min.y, glyphs[1].min.y, 0.5f) << "one baseline per line";
  const float lineStep = glyphs[1].min.y - glyphs[2].min.y;
  EXPECT_GT(lineStep, small * 1.2f);
  EXPECT_LT(lineStep, big * 1.6f);
}

TEST(LabelLayout, HugeSizeTagsDrawAtTheLargestSize) {
  test::UiRig rig;
  Canvas& canvas = test::MakeCanvas();
  const auto heightOf = [&](const std::string& text) {
    const std::vector<PlacedGlyph>& glyphs = MakeLabel(canvas, text, {600, 300}).Layout().glyphs;
    return glyphs.empty() ? 0.0f : glyphs[0].max.y - glyphs[0].min.y;
  };
  const float largest = heightOf("<size=" + std::to_string(Font::MAX_PIXEL_SIZE) + ">H");
  ASSERT_GT(largest, 100.0f);
  for (const char* text : {"<size=3e9>H", "<size=1e30>H", "<size=1e38>H"}) EXPECT_EQ(heightOf(text), largest) << text;
}

TEST(LabelLayout, ScaledCanvasRastersAtScreenSizeForSharpText) {
  // A 1920x1080 layout on a 3840x2160 screen: the text is rasterised at twice its canvas size and drawn
  // texel for pixel.
  test::UiRig rig(3840, 2160);
  Canvas& canvas = test::MakeCanvas({1920, 1080});
  Label& label = MakeLabel(canvas, "Tg", {400, 100});
  label.SetFontSize(30);
  rig.Frame();
  ASSERT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
  const auto& vertices = rig.overlay.vertices();
  ASSERT_EQ(vertices.size(), 8u);
  for (size_t q = 0; q < vertices.size(); q += 4) {
    const Vec2 pixels = vertices[q + 2].position - vertices[q].position;
    const Vec2 texels = (vertices[q + 2].uv - vertices[q].uv) * static_cast<float>(Font::PAGE_SIZE);
    EXPECT_NEAR(pixels.x, texels.x, 1e-3f);
    EXPECT_NEAR(pixels.y, texels.y, 1e-3f);
    EXPECT_FLOAT_EQ(vertices[q].position.x, std::round(vertices[q].position.x)) << "glyphs sit on whole pixels";
  }
  const float glyphHeight = vertices[2].position.y - vertices[0].position.y;
  EXPECT_NEAR(glyphHeight, 30 * 2 * 0.73f, 4.0f) << "a capital T is about 0.73 em tall";
}
