/*
 * Rewrites text byte by byte so that control characters become visible escapes, with NeedsEscaping
 * testing the same cases without building a string. Doubling the backslash keeps the result
 * reversible, since a literal one cannot be taken for an escape.
 */
#include "engine/core/TextEscape.h"

#include <algorithm>

namespace vb {
namespace {

constexpr unsigned char C1_LEAD = 0xc2; // UTF-8 lead byte of U+0080..U+00BF

bool IsC0OrDel(unsigned char c) { return c < 0x20 || c == 0x7f; }

bool IsC1Trail(unsigned char c) { return c >= 0x80 && c <= 0x9f; }

// Writes two hex digits, high half first: 0x1b after the prefix \x gives \x1b.
void AppendHex(std::string& out, std::string_view prefix, unsigned char c) {
  static constexpr char HEX[] = "0123456789abcdef";
  out += prefix;
  out += HEX[c >> 4];
  out += HEX[c & 15];
}

} // namespace

bool TextEscape::NeedsEscaping(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\\' || IsC0OrDel(c)) return true;
    if (c == C1_LEAD && i + 1 < text.size() && IsC1Trail(static_cast<unsigned char>(text[i + 1]))) return true;
  }
  return false;
}

std::string TextEscape::Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (IsC0OrDel(c)) {
      // A NUL would end the printed text, and an escape sequence would steer a terminal.
      AppendHex(out, "\\x", c);
    } else if (c == C1_LEAD && i + 1 < text.size() && IsC1Trail(static_cast<unsigned char>(text[i + 1]))) {
      AppendHex(out, "\\u00", static_cast<unsigned char>(text[++i]));
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

} // namespace vb
