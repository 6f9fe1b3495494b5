#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vb;

TEST(Color, TryParseHtml) {
  struct Row {
    const char* text;
    bool ok;
    Color expected; // the untouched start value when parsing fails
  };
  const Color start(0.25f, 0.5f, 0.75f, 0.125f);
  const std::vector<Row> rows = {
      {"#FF0000", true, Color::red()},
      {"#f00", true, Color::red()},
      {"#F008", true, {1, 0, 0, 0x88 / 255.0f}},
      {"#11223344", true, {0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 0x44 / 255.0f}},
      {"#aBcDeF", true, {0xab / 255.0f, 0xcd / 255.0f, 0xef / 255.0f, 1}},
      {"red", true, Color::red()},
      {"YELLOW", true, {1, 1, 0, 1}},
      {"DarkBlue", true, {0, 0, 0xa0 / 255.0f, 1}},
      {"orange", true, {1, 0xa5 / 255.0f, 0, 1}},
      {"grey", true, {0x80 / 255.0f, 0x80 / 255.0f, 0x80 / 255.0f, 1}},
      {"aqua", true, Color::cyan()},
      {"green", true, {0, 0x80 / 255.0f, 0, 1}},
      {"#12345", false, start},
      {"#GG0000", false, start},
      {"FF0000", false, start},
      {"#", false, start},
      {"", false, start},
      {"reddish", false, start},
      {"red ", false, start},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    Color color = start;
    EXPECT_EQ(Color::TryParseHtml(row.text, color), row.ok);
    EXPECT_EQ(color, row.expected) << color;
  }
}

TEST(Color, HsvConversionsAndLerp) {
  struct Row {
    float h, s, v;
    Color rgb;
  };
  const std::vector<Row> rows = {
      {0, 1, 1, Color::red()},         {1.0f / 3, 1, 1, Color::green()},
      {2.0f / 3, 1, 1, Color::blue()}, {30.0f / 360, 1, 1, {1, 0.5f, 0, 1}},
      {0, 0, 0.5f, Color::gray()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.rgb));
    EXPECT_EQ(Color::HSVToRGB(row.h, row.s, row.v), row.rgb);
    float h = -1, s = -1, v = -1;
    Color::RGBToHSV(row.rgb, h, s, v);
    EXPECT_NEAR(h, row.h, 1e-6f);
    EXPECT_NEAR(s, row.s, 1e-6f);
    EXPECT_NEAR(v, row.v, 1e-6f);
  }
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 7), Color::white());
  EXPECT_EQ(Color::white() * Color(0.5f, 0.25f, 1, 0), Color(0.5f, 0.25f, 1, 0));
}
