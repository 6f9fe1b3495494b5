#pragma once

#include <string>
#include <string_view>

/// Letter tests and case changes on UTF-8 text, for every alphabet (not only ASCII). The mappings are
/// the simple one-to-one ones, the same whatever the language (I lowers to i). Malformed bytes read as
/// U+FFFD, which is no letter.
class UnicodeText {
public:
  /// The text with every character lowered.
  static std::string ToLower(std::string_view text);
  /// The text with every character raised.
  static std::string ToUpper(std::string_view text);
  /// Only the characters of the text that are letters, each lowered, in order.
  static std::string LowerLettersOnly(std::string_view text);
};
