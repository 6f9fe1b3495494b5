#include "engine/services/DeviceInfo.h"

#include "engine/core/Screen.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>

namespace vb {
namespace {

struct Clock {
  std::function<UtcTime()> utcNow; ///< empty: the system clock
  std::chrono::seconds utcOffset{0};
};

Clock& CurrentClock() {
  static Clock clock;
  return clock;
}

// The system's offset from UTC at a moment, daylight saving included.
std::chrono::seconds SystemOffset(UtcTime moment) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return std::chrono::seconds(0);
  return std::chrono::seconds(local.tm_gmtoff);
}

} // namespace

SystemLanguage DeviceInfo::systemLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return LanguageOfLocale(value);
  }
  return SystemLanguage::Unknown;
}

SystemLanguage DeviceInfo::LanguageOfLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
  std::string lower;
  for (char c : code) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const std::array<std::pair<std::string_view, SystemLanguage>, 7> codes = {{
      {"en", SystemLanguage::English},
      {"de", SystemLanguage::German},
      {"fr", SystemLanguage::French},
      {"es", SystemLanguage::Spanish},
      {"it", SystemLanguage::Italian},
      {"pt", SystemLanguage::Portuguese},
      {"tr", SystemLanguage::Turkish},
  }};
  for (const auto& [name, language] : codes)
    if (lower == name) return language;
  return SystemLanguage::Unknown;
}

UtcTime DeviceInfo::utcNow() {
  const Clock& clock = CurrentClock();
  return clock.utcNow ? clock.utcNow() : std::chrono::system_clock::now();
}

LocalTime DeviceInfo::localNow() { return ToLocal(utcNow()); }

LocalTime DeviceInfo::ToLocal(UtcTime moment) {
  const Clock& clock = CurrentClock();
  const std::chrono::seconds offset = clock.utcNow ? clock.utcOffset : SystemOffset(moment);
  const auto sinceEpoch = std::chrono::floor<std::chrono::seconds>(moment.time_since_epoch());
  return LocalTime(sinceEpoch + offset);
}

void DeviceInfo::SetClock(std::function<UtcTime()> utcNow, std::chrono::seconds utcOffset) {
  CurrentClock() = Clock{std::move(utcNow), utcOffset};
}

void DeviceInfo::ResetClock() { CurrentClock() = Clock{}; }

int DeviceInfo::screenWidth() { return Screen::width(); }

int DeviceInfo::screenHeight() { return Screen::height(); }

} // namespace vb
