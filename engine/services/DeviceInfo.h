#pragma once

#include <chrono>
#include <functional>
#include <string_view>

namespace vb {

/// A moment in UTC.
using UtcTime = std::chrono::system_clock::time_point;
/// A date and time on the device's local clock, to the second.
using LocalTime = std::chrono::local_seconds;

/// Languages the device can report; Unknown for any other or none.
enum class SystemLanguage { Unknown, English, German, French, Spanish, Italian, Portuguese, Turkish };

/// What the game asks of the device: its language, its clocks and its screen. Main thread only.
class DeviceInfo {
public:
  /// The language of the locale environment: the first non-empty of LC_ALL, LC_MESSAGES and LANG.
  static SystemLanguage systemLanguage();
  /// The language of a POSIX locale name such as "de_DE.UTF-8" or "pt_BR" (its language code decides).
  static SystemLanguage LanguageOfLocale(std::string_view locale);

  /// The current moment in UTC.
  static UtcTime utcNow();
  /// The current local date and time.
  static LocalTime localNow();
  /// A moment as local date and time.
  static LocalTime ToLocal(UtcTime moment);

  /// Replaces the clock (tests): `utcNow` gives the moment, local time is it plus `utcOffset`.
  static void SetClock(std::function<UtcTime()> utcNow, std::chrono::seconds utcOffset);
  /// Goes back to the system clock and time zone.
  static void ResetClock();

  /// Width of the game's drawing surface in pixels.
  static int screenWidth();
  /// Height of the game's drawing surface in pixels.
  static int screenHeight();
};

} // namespace vb
