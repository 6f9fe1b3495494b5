#include "game/text/UnicodeText.h"

#include "engine/core/Log.h"
#include "engine/ui/Utf8.h"

#include <cctype>
#include <locale.h>
#include <wctype.h>

namespace {

// The C.UTF-8 character tables in a locale object of their own, so the program's global locale never
// matters. Without them only ASCII is classified.
locale_t UnicodeLocale() {
  static const locale_t locale = [] {
    const locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    if (!made) vb::Log::Warning("Text", "no C.UTF-8 character tables; letters outside ASCII are not recognised");
    return made;
  }();
  return locale;
}

bool IsLetter(char32_t code) {
  if (const locale_t locale = UnicodeLocale()) return iswalpha_l(static_cast<wint_t>(code), locale) != 0;
  return code < 0x80 && std::isalpha(static_cast<int>(code));
}

char32_t Lower(char32_t code) {
  if (const locale_t locale = UnicodeLocale()) return static_cast<char32_t>(towlower_l(static_cast<wint_t>(code), locale));
  return code < 0x80 ? static_cast<char32_t>(std::tolower(static_cast<int>(code))) : code;
}

char32_t Upper(char32_t code) {
  if (const locale_t locale = UnicodeLocale()) return static_cast<char32_t>(towupper_l(static_cast<wint_t>(code), locale));
  return code < 0x80 ? static_cast<char32_t>(std::toupper(static_cast<int>(code))) : code;
}

// Rebuilds the text from the characters that `keep` accepts, each passed through `map`.
template <class Keep, class Map>
std::string Rebuild(std::string_view text, Keep keep, Map map) {
  std::string out;
  out.reserve(text.size());
  for (char32_t code : vb::Utf8::Decode(text))
    if (keep(code)) vb::Utf8::Append(out, map(code));
  return out;
}

bool Always(char32_t) { return true; }

} // namespace

std::string UnicodeText::ToLower(std::string_view text) { return Rebuild(text, Always, Lower); }

std::string UnicodeText::ToUpper(std::string_view text) { return Rebuild(text, Always, Upper); }

std::string UnicodeText::LowerLettersOnly(std::string_view text) { return Rebuild(text, IsLetter, Lower); }
