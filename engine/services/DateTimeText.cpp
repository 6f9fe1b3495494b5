#include "engine/services/DateTimeText.h"

#include <charconv>
#include <cstdio>

namespace vb {
namespace {

using namespace std::chrono;

// Calendar date and time of day of a count of seconds since the epoch of either clock.
struct Fields {
  int year;
  unsigned month, day;
  long hours, minutes, seconds;
};

template <class Clock>
Fields Split(time_point<Clock, seconds> time) {
  const auto day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss clock{time - day};
  return {static_cast<int>(date.year()),
          static_cast<unsigned>(date.month()),
          static_cast<unsigned>(date.day()),
          static_cast<long>(clock.hours().count()),
          static_cast<long>(clock.minutes().count()),
          static_cast<long>(clock.seconds().count())};
}

// Reads a fixed-width decimal field at `at`; false when it is not all digits.
bool ReadField(std::string_view text, size_t at, size_t width, int& value) {
  if (at + width > text.size()) return false;
  const char* first = text.data() + at;
  auto [end, ec] = std::from_chars(first, first + width, value);
  return ec == std::errc() && end == first + width && value >= 0;
}

} // namespace

std::string DateTimeText::FormatUtc(UtcTime moment) {
  const auto whole = floor<seconds>(moment);
  const Fields f = Split(sys_seconds(whole));
  const long millis = static_cast<long>(duration_cast<milliseconds>(moment - whole).count());
  char text[128]; // room for any value of the fields, so nothing is ever cut
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ld.%03ldZ", f.year, f.month, f.day, f.hours, f.minutes,
                f.seconds, millis);
  return text;
}

std::string DateTimeText::FormatLocal(LocalTime time) {
  const Fields f = Split(time);
  char text[128];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld", f.year, f.month, f.day, f.hours, f.minutes, f.seconds);
  return text;
}

std::optional<LocalTime> DateTimeText::ParseLocal(std::string_view text) {
  // "YYYY-MM-DD HH:MM:SS"
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!ReadField(text, 0, 4, y) || !ReadField(text, 5, 2, mo) || !ReadField(text, 8, 2, d) || !ReadField(text, 11, 2, h) ||
      !ReadField(text, 14, 2, mi) || !ReadField(text, 17, 2, s))
    return std::nullopt;
  const year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
  if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return local_days(date) + hours(h) + minutes(mi) + seconds(s);
}

} // namespace vb
