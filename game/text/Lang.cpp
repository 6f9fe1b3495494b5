#include "game/text/Lang.h"

#include <algorithm>
#include <cctype>

namespace Tovi {

std::string_view LangName(Lang lang) {
  switch (lang) {
  case Lang::EN:
    return "EN";
  case Lang::FR:
    return "FR";
  case Lang::IT:
    return "IT";
  case Lang::GE:
    return "GE";
  case Lang::SP:
    return "SP";
  case Lang::PO:
    return "PO";
  case Lang::TU:
    return "TU";
  }
  return "EN";
}

std::optional<Lang> ParseLang(std::string_view name) {
  const auto sameIgnoringCase = [name](std::string_view candidate) {
    return std::ranges::equal(name, candidate, [](char a, char b) {
      return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    });
  };
  for (Lang lang : ALL_LANGS)
    if (sameIgnoringCase(LangName(lang))) return lang;
  return std::nullopt;
}

} // namespace Tovi
