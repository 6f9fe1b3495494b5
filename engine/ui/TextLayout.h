#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/ui/RichText.h"

#include <vector>

namespace vb {

class Font;

/// Where text sits in its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

/// How to lay text out: the rectangle (local units), alignment, wrapping and the pixels per local unit at which
/// the glyphs are rasterised (the canvas scale, so text is sharp on screen).
struct TextLayoutSettings {
  Rect rect; ///< local units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;        ///< lines break at the rectangle's width
  float lineSpacing = 1;   ///< multiple of the font's line height
  float pixelsPerUnit = 1; ///< screen pixels per local unit
  float baseSize = 32;     ///< size of an empty line (caret height of empty text)
};

/// One glyph placed in local units, with its atlas page and the run it came from.
struct PlacedGlyph {
  Vec2 min;   ///< lower-left corner, local units
  Vec2 max;   ///< upper-right corner
  Vec2 uvMin; ///< atlas coordinates of the corners
  Vec2 uvMax;
  int page = 0;   ///< atlas page
  size_t run = 0; ///< index of the run it belongs to
};

/// The result of a layout: glyphs, the size the text takes, and where a caret after the last character goes.
struct TextLayoutResult {
  std::vector<PlacedGlyph> glyphs; ///< visible glyphs in reading order
  Vec2 size;                       ///< widest line and total height, local units
  int lineCount = 0;               ///< 0 for empty text
  Vec2 caretBottom;                ///< caret after the last character: its foot (at the descender) ...
  float caretHeight = 0;           ///< ... and its height
};

/// Lays out styled runs in lines: word wrap at spaces (a word too long for a line breaks between characters),
/// line height from the tallest style in the line, then alignment inside the rectangle.
class TextLayout {
public:
  /// Lays the runs out with the font.
  static TextLayoutResult Build(const std::vector<TextRun>& runs, Font& font, const TextLayoutSettings& settings);
};

} // namespace vb
