#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tovi {

/// The game's seven languages.
enum class Lang : int32_t { EN = 0, FR = 1, IT = 2, GE = 3, SP = 4, PO = 5, TU = 6 };

/// Every language, in value order.
inline constexpr Lang ALL_LANGS[] = {Lang::EN, Lang::FR, Lang::IT, Lang::GE, Lang::SP, Lang::PO, Lang::TU};

/// The name of a language as it is stored ("EN", "FR", ...).
std::string_view LangName(Lang lang);
/// The language of a stored name, ignoring case; none for any other text.
std::optional<Lang> ParseLang(std::string_view name);
/// The language's name in English ("German").
std::string_view LangEnglishName(Lang lang);
/// The language's name in its own tongue ("Deutsch"), UTF-8.
std::string_view LangOwnName(Lang lang);
/// The language a player names: its stored name, English name or own name, in any case; none otherwise.
std::optional<Lang> LangFromAnyName(std::string_view name);
/// Every name LangFromAnyName accepts, one language after another ("English, EN; German, Deutsch, GE; ...").
std::string LangChoices();

} // namespace Tovi
