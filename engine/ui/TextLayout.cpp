#include "engine/ui/TextLayout.h"

#include "engine/math/Mathf.h"
#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <limits>

namespace vb {
namespace {

/// One character with its style resolved.
struct Char {
  char32_t code;
  size_t run;
  int pixelSize;
  float advance; ///< local units
  const Font::Glyph* glyph;
};

/// A line: characters [begin, end), the size of an empty line, and its vertical metrics in local units.
struct Line {
  size_t begin = 0;
  size_t end = 0;
  int emptyPixelSize = 0;
  float width = 0;  ///< without trailing spaces (what alignment sees)
  float penEnd = 0; ///< with them (where a caret goes)
  float ascender = 0;
  float descender = 0;
  float height = 0;
};

int PixelSizeOf(float size, float pixelsPerUnit) {
  // Clamped while still a float: a size beyond int's range has no int to round to.
  const float pixels = size * pixelsPerUnit;
  if (!(pixels >= static_cast<float>(Font::MIN_PIXEL_SIZE))) return Font::MIN_PIXEL_SIZE; // also NaN
  return Mathf::RoundToInt(std::min(pixels, static_cast<float>(Font::MAX_PIXEL_SIZE)));
}

std::vector<Char> Expand(const std::vector<TextRun>& runs, Font& font, float pixelsPerUnit) {
  std::vector<Char> chars;
  for (size_t r = 0; r < runs.size(); ++r) {
    const int px = PixelSizeOf(runs[r].size, pixelsPerUnit);
    for (char32_t code : Utf8::Decode(runs[r].text)) {
      if (code == '\r') continue;
      if (code == '\t') code = ' ';
      // References into the font's glyph table stay valid as it grows.
      const Font::Glyph& glyph = font.GetGlyph(code == '\n' ? char32_t(' ') : code, px);
      chars.push_back({code, r, px, code == '\n' ? 0 : glyph.advance / pixelsPerUnit, &glyph});
    }
  }
  return chars;
}

/// Breaks the characters into lines at '\n' and, when wrapping, at the last space that keeps a line in width.
std::vector<Line> BreakLines(const std::vector<Char>& chars, const TextLayoutSettings& settings, int basePixelSize) {
  std::vector<Line> lines;
  size_t begin = 0;
  constexpr size_t NO_SPACE = std::numeric_limits<size_t>::max();
  size_t lastSpace = NO_SPACE;
  float pen = 0;
  auto endLine = [&](size_t end, size_t next, int pixelSize) {
    lines.push_back({begin, end, pixelSize});
    begin = next;
    lastSpace = NO_SPACE;
    pen = 0;
  };
  for (size_t i = 0; i < chars.size(); ++i) {
    const Char& c = chars[i];
    if (c.code == '\n') {
      endLine(i, i + 1, c.pixelSize);
      continue;
    }
    if (settings.wrap && c.code != ' ' && i > begin && pen + c.advance > settings.rect.width) {
      // The space the line breaks at is dropped; without one the word itself breaks here.
      const bool atSpace = lastSpace != NO_SPACE;
      const size_t next = atSpace ? lastSpace + 1 : i;
      endLine(atSpace ? lastSpace : i, next, c.pixelSize);
      for (size_t k = next; k < i; ++k) pen += chars[k].advance;
    }
    if (c.code == ' ') lastSpace = i;
    pen += c.advance;
  }
  endLine(chars.size(), chars.size(), chars.empty() ? basePixelSize : chars.back().pixelSize);
  return lines;
}

/// Widths and vertical metrics of each line.
void Measure(std::vector<Line>& lines, const std::vector<Char>& chars, Font& font, float pixelsPerUnit) {
  for (Line& line : lines) {
    size_t trimmed = line.end;
    while (trimmed > line.begin && chars[trimmed - 1].code == ' ') --trimmed;
    for (size_t k = line.begin; k < line.end; ++k) {
      line.penEnd += chars[k].advance;
      if (k < trimmed) line.width += chars[k].advance;
    }
    auto grow = [&](int pixelSize) {
      const Font::LineMetrics m = font.Metrics(pixelSize);
      line.ascender = std::max(line.ascender, m.ascender / pixelsPerUnit);
      line.descender = std::max(line.descender, m.descender / pixelsPerUnit);
      line.height = std::max(line.height, m.lineHeight / pixelsPerUnit);
    };
    if (line.begin == line.end) grow(line.emptyPixelSize);
    for (size_t k = line.begin; k < line.end; ++k) grow(chars[k].pixelSize);
  }
}

float LineStartX(const Rect& rect, TextAnchor alignment, float width) {
  switch (static_cast<int>(alignment) % 3) {
  case 0:
    return rect.xMin();
  case 1:
    return rect.center().x - width * 0.5f;
  default:
    return rect.xMax() - width;
  }
}

float TextTop(const Rect& rect, TextAnchor alignment, float height) {
  switch (static_cast<int>(alignment) / 3) {
  case 0:
    return rect.yMax();
  case 1:
    return rect.center().y + height * 0.5f;
  default:
    return rect.yMin() + height;
  }
}

} // namespace

TextLayoutResult TextLayout::Build(const std::vector<TextRun>& runs, Font& font, const TextLayoutSettings& settings) {
  const float ppu = settings.pixelsPerUnit > 0 ? settings.pixelsPerUnit : 1;
  const std::vector<Char> chars = Expand(runs, font, ppu);
  std::vector<Line> lines = BreakLines(chars, settings, PixelSizeOf(settings.baseSize, ppu));
  Measure(lines, chars, font, ppu);

  TextLayoutResult result;
  float totalHeight = 0;
  for (const Line& line : lines) {
    totalHeight += line.height * settings.lineSpacing;
    result.size.x = std::max(result.size.x, line.width);
  }
  result.lineCount = chars.empty() ? 0 : static_cast<int>(lines.size());
  result.size.y = chars.empty() ? 0 : totalHeight;

  float top = TextTop(settings.rect, settings.alignment, totalHeight);
  for (const Line& line : lines) {
    const float baseline = top - line.ascender;
    float pen = LineStartX(settings.rect, settings.alignment, line.width);
    for (size_t k = line.begin; k < line.end; ++k) {
      const Char& c = chars[k];
      const Font::Glyph& g = *c.glyph;
      if (g.size.x > 0 && g.size.y > 0) {
        const Vec2 min(pen + g.offset.x / ppu, baseline + g.offset.y / ppu);
        result.glyphs.push_back({min, min + g.size / ppu, g.uvMin, g.uvMax, g.page, c.run});
      }
      pen += c.advance;
    }
    result.caretBottom = {pen, baseline - line.descender};
    result.caretHeight = line.ascender + line.descender;
    top -= line.height * settings.lineSpacing;
  }
  return result;
}

} // namespace vb
