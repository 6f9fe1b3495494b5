#pragma once

#include "engine/math/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

/// A stretch of text in one style. Line breaks stay in the text as '\n'.
struct TextRun {
  std::string text;           ///< UTF-8
  float size = 0;             ///< font size in canvas units
  std::optional<Color> color; ///< set by a colour tag; otherwise the label's colour
  bool operator==(const TextRun&) const = default;
};

/// The label markup: `<size=N>` (canvas units, or `N%` of the label's size), `<color=X>` (a colour name or
/// #RGB[A] / #RRGGBB[AA], optionally quoted), their closing tags `</size>` and `</color>` (innermost first),
/// `<br>` for a line break and `<noparse>...</noparse>` for text shown as written. Tag names ignore case.
/// A tag left open styles the rest of the text; a closing tag with nothing open is dropped; anything that is
/// not a well-formed known tag (an unknown name, a bad value, a '<' without its '>') is shown as written.
class RichText {
public:
  /// Splits marked-up text into runs, starting from the label's font size.
  static std::vector<TextRun> Parse(std::string_view text, float baseSize);
  /// The text as written, tags and all, as one run.
  static std::vector<TextRun> Literal(std::string_view text, float baseSize);
  /// Text that shows as written when placed inside marked-up text (a player's name next to tags).
  static std::string Escape(std::string_view literal);
};

} // namespace vb
