#include "game/text/Lang.h"

#include "game/text/UnicodeText.h"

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
    return std::equal(name.begin(), name.end(), candidate.begin(), candidate.end(), [](char a, char b) {
      return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    });
  };
  for (Lang lang : ALL_LANGS)
    if (sameIgnoringCase(LangName(lang))) return lang;
  return std::nullopt;
}

namespace {

struct Names {
  Lang lang;
  std::string_view english, own;
};

constexpr Names NAMES[] = {
    {Lang::EN, "English", "English"}, {Lang::FR, "French", "Français"}, {Lang::IT, "Italian", "Italiano"},
    {Lang::GE, "German", "Deutsch"},  {Lang::SP, "Spanish", "Español"}, {Lang::PO, "Portuguese", "Português"},
    {Lang::TU, "Turkish", "Türkçe"},
};

const Names& NamesOf(Lang lang) {
  for (const Names& names : NAMES)
    if (names.lang == lang) return names;
  return NAMES[0];
}

} // namespace

std::string_view LangEnglishName(Lang lang) { return NamesOf(lang).english; }

std::string_view LangOwnName(Lang lang) { return NamesOf(lang).own; }

std::optional<Lang> LangFromAnyName(std::string_view name) {
  if (std::optional<Lang> stored = ParseLang(name)) return stored;
  // Lowered as Unicode, so "TÜRKÇE" and "türkçe" both name Turkish.
  const std::string lowered = UnicodeText::ToLower(name);
  for (const Names& names : NAMES)
    if (lowered == UnicodeText::ToLower(names.english) || lowered == UnicodeText::ToLower(names.own)) return names.lang;
  return std::nullopt;
}

std::string LangChoices() {
  std::string choices;
  for (const Names& names : NAMES) {
    if (!choices.empty()) choices += "; ";
    choices += std::string(names.english) + ", ";
    if (names.own != names.english) choices += std::string(names.own) + ", ";
    choices += LangName(names.lang);
  }
  return choices;
}

} // namespace Tovi
