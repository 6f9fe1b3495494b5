#pragma once

#include <string>
#include <string_view>

namespace vb {

/// UTF-8 helpers for text the player sees and types.
class Utf8 {
public:
  /// The code points of the text; malformed bytes read as U+FFFD.
  static std::u32string Decode(std::string_view text);
  /// Appends the UTF-8 bytes of one code point.
  static void Append(std::string& text, char32_t codePoint);
  /// Number of code points.
  static size_t Length(std::string_view text);
  /// The text cut to at most `count` code points.
  static std::string Truncate(std::string_view text, size_t count);
  /// The text without its last `count` code points.
  static std::string DropLast(std::string_view text, size_t count);
};

} // namespace vb
