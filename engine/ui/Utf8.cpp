#include "engine/ui/Utf8.h"

namespace vb {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

/// Lead-byte forms of multi-byte sequences: the bits that identify the form, the payload bits, the number of
/// continuation bytes and the smallest code point the form may carry (smaller ones are overlong).
struct LeadForm {
  unsigned char mask;
  unsigned char value;
  int extra;
  char32_t minimum;
};
constexpr LeadForm FORMS[] = {{0xE0, 0xC0, 1, 0x80}, {0xF0, 0xE0, 2, 0x800}, {0xF8, 0xF0, 3, 0x10000}};

/// Decodes the code point starting at `i` and advances `i` past it.
char32_t Next(std::string_view text, size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  for (const LeadForm& form : FORMS) {
    if ((lead & form.mask) != form.value) continue;
    char32_t code = lead & static_cast<unsigned char>(~form.mask);
    for (int k = 0; k < form.extra; ++k) {
      if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return REPLACEMENT;
      code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not text.
    if (code < form.minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return REPLACEMENT;
    return code;
  }
  return REPLACEMENT;
}

/// Byte offset where the code point after the first `count` code points begins.
size_t OffsetOf(std::string_view text, size_t count) {
  size_t i = 0;
  for (size_t n = 0; n < count && i < text.size(); ++n) Next(text, i);
  return i;
}

} // namespace

std::u32string Utf8::Decode(std::string_view text) {
  std::u32string codes;
  codes.reserve(text.size());
  for (size_t i = 0; i < text.size();) codes.push_back(Next(text, i));
  return codes;
}

void Utf8::Append(std::string& text, char32_t c) {
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
}

size_t Utf8::Length(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++count) Next(text, i);
  return count;
}

std::string Utf8::Truncate(std::string_view text, size_t count) { return std::string(text.substr(0, OffsetOf(text, count))); }

std::string Utf8::DropLast(std::string_view text, size_t count) {
  const size_t length = Length(text);
  return Truncate(text, count >= length ? 0 : length - count);
}

} // namespace vb
