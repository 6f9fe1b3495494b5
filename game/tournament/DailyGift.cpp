#include "game/tournament/DailyGift.h"

#include "engine/core/Log.h"
#include "engine/services/DateTimeText.h"
#include "engine/services/NotificationManager.h"
#include "engine/services/Prefs.h"
#include "game/cars/Car.h"
#include "game/frontend/UI.h"
#include "game/shell/Game.h"
#include "game/tournament/Tournament.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Tovi {
namespace {

using std::chrono::days;
using std::chrono::minutes;
using std::chrono::seconds;

// The gift's coins come from the range of this league at most.
constexpr int LAST_GIFT_COIN_LEAGUE = 4;

// The device's current offset of local time from UTC, to the minute (real offsets are whole minutes).
minutes UtcOffset() {
  const auto utc = std::chrono::floor<seconds>(vb::DeviceInfo::utcNow()).time_since_epoch();
  const auto local = vb::DeviceInfo::localNow().time_since_epoch();
  return std::chrono::round<minutes>(local - utc);
}

// The moment a date, a time and an offset name, as local time of the device now. Counted in whole seconds
// throughout, so any year a text can hold stays in range (the system clock's finer ticks would not).
std::optional<vb::LocalTime> FromParts(int year, unsigned month, unsigned day, int hour, int minute, int second, minutes offset) {
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
  if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return {};
  const seconds clockTime =
      std::chrono::sys_days(date).time_since_epoch() + std::chrono::hours(hour) + minutes(minute) + seconds(second);
  return vb::LocalTime{clockTime - offset + UtcOffset()};
}

// "2026-12-25T10:00:00+01:00" (or "Z" for UTC).
std::optional<vb::LocalTime> ParseIso(std::string_view text) {
  int year, month, day, hour, minute, second, used = 0;
  const std::string s(text);
  if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &used) != 6 || used != 19)
    return {};
  const std::string zone = s.substr(19);
  minutes offset{0};
  if (zone != "Z") {
    int offHours, offMinutes, zoneUsed = 0;
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') ||
        std::sscanf(zone.c_str() + 1, "%2d:%2d%n", &offHours, &offMinutes, &zoneUsed) != 2 || zoneUsed != 5 || offHours > 18 ||
        offMinutes > 59)
      return {};
    offset = minutes(offHours * 60 + offMinutes) * (zone[0] == '-' ? -1 : 1);
  }
  return FromParts(year, static_cast<unsigned>(month), static_cast<unsigned>(day), hour, minute, second, offset);
}

// The older stored form, the device's general date-and-time text: "12/25/2026 10:00:00 AM" (month first,
// 12-hour clock), read as local time.
std::optional<vb::LocalTime> ParseGeneral(std::string_view text) {
  int month, day, year, hour, minute, second, used = 0;
  char half[3] = {};
  const std::string s(text);
  if (std::sscanf(s.c_str(), "%2d/%2d/%4d %2d:%2d:%2d %2[AP]M%n", &month, &day, &year, &hour, &minute, &second, half, &used) !=
          7 ||
      used != static_cast<int>(s.size()) || hour < 1 || hour > 12)
    return {};
  const int hour24 = hour % 12 + (half[0] == 'P' ? 12 : 0);
  return FromParts(year, static_cast<unsigned>(month), static_cast<unsigned>(day), hour24, minute, second, UtcOffset());
}

Tournament* LadderOfGame() {
  UI* ui = Game::ui();
  return ui ? ui->_tournament.get() : nullptr;
}

} // namespace

float DailyGift::giftStatus() const {
  const float remainingHours = static_cast<float>(remainingTime().count()) / 3600.0f;
  return std::clamp((_hoursToGift - remainingHours) / _hoursToGift, 0.0f, 1.0f);
}

seconds DailyGift::remainingTime() const { return _nextGiftTime - vb::DeviceInfo::localNow(); }

void DailyGift::ScheduleNextGift(vb::LocalTime dateTime, bool createLNotifications) {
  _nextGiftTime = dateTime;
  vb::Prefs::SetString(NEXT_GIFT_TIME, FormatGiftTime(dateTime));
  vb::Prefs::Save();
  if (createLNotifications) CreateGiftNotifications();
}

void DailyGift::CreateGiftNotifications() {
  Game::instance().InitNotifications();
  vb::NotificationManager* manager = Game::notifications();
  if (!manager) return;
  // The reminders of an earlier unlock time would announce a gift that is still locked: they make way.
  std::vector<int> stale;
  for (const vb::Notification& scheduled : manager->scheduled())
    if (scheduled.title == REMINDER_TITLE && scheduled.smallIcon == REMINDER_ICON) stale.push_back(scheduled.id);
  for (int id : stale) manager->Cancel(id);
  for (int i = 0; i < NUM_REMINDERS; ++i) {
    std::optional<vb::Notification> reminder = manager->CreateNotification();
    if (!reminder) continue;
    reminder->title = REMINDER_TITLE;
    reminder->body = i == 0 ? FIRST_REMINDER : LATER_REMINDER;
    reminder->deliveryTime = _nextGiftTime + days(i);
    reminder->smallIcon = REMINDER_ICON;
    manager->Schedule(*reminder);
  }
}

void DailyGift::OpenGift() {
  Tournament* ladder = LadderOfGame();
  const Prize gift = MakeGift();
  if (!ladder || !gift.rewardCar) {
    vb::Log::Error("DailyGift", "no ladder or no prize car to make a gift from");
    return;
  }
  {
    // The gift waiting to be opened and the timer's move land in one save: a crash cannot lose the gift
    // after the timer moved on.
    vb::Prefs::Batch batch;
    ladder->OfferPrize(gift);
    const auto wait = std::chrono::round<seconds>(std::chrono::duration<double, std::ratio<3600>>(_hoursToGift));
    ScheduleNextGift(vb::DeviceInfo::localNow() + wait, false);
  }
  CreateGiftNotifications();
}

Prize DailyGift::MakeGift() const {
  Tournament* ladder = LadderOfGame();
  if (!ladder || ladder->_rewardCarsByLevel.empty()) return {};
  Car* car = Tournament::PickCar(ladder->_rewardCarsByLevel.back()._cars);
  if (!car) return {};
  const int league = ladder->currentLevel();
  Prize gift = Tournament::DrawPrize(*car, ladder->GetCoinRange(std::min(league, LAST_GIFT_COIN_LEAGUE)), league == 0);
  gift.nextLevel = league;
  gift.isGift = true;
  return gift;
}

std::string DailyGift::FormatGiftTime(vb::LocalTime time) {
  const minutes offset = UtcOffset();
  const long long offsetMinutes = std::llabs(offset.count());
  char zone[24]; // room for any count, though a real offset needs only "+hh:mm"
  std::snprintf(zone, sizeof zone, "%c%02lld:%02lld", offset.count() < 0 ? '-' : '+', offsetMinutes / 60, offsetMinutes % 60);
  std::string text = vb::DateTimeText::FormatLocal(time); // "2026-12-25 10:00:00"
  text[10] = 'T';
  return text + zone;
}

std::optional<vb::LocalTime> DailyGift::ParseGiftTime(std::string_view text) {
  if (std::optional<vb::LocalTime> iso = ParseIso(text)) return iso;
  if (std::optional<vb::LocalTime> plain = vb::DateTimeText::ParseLocal(text)) return plain;
  return ParseGeneral(text);
}

bool DailyGift::IsPlausibleGiftTime(vb::LocalTime time) const {
  const vb::LocalTime now = vb::DeviceInfo::localNow();
  const seconds wait = std::chrono::round<seconds>(std::chrono::duration<double, std::ratio<3600>>(_hoursToGift));
  return time >= now - std::chrono::days(365) && time <= now + std::max<seconds>(std::chrono::hours(24), wait);
}

void DailyGift::Awake() {
  const std::string stored = vb::Prefs::GetString(NEXT_GIFT_TIME, "");
  const std::optional<vb::LocalTime> parsed = ParseGiftTime(stored);
  if (!parsed || !IsPlausibleGiftTime(*parsed)) {
    // A time further ahead than one wait would lock the gift for longer than any opening sets it.
    if (vb::Prefs::HasKey(NEXT_GIFT_TIME))
      vb::Log::Warning("DailyGift", "stored NEXT_GIFT '" + stored + "' " +
                                        (parsed ? "is more than a year ago or further ahead than one wait" : "is not a time") +
                                        "; the gift is ready now");
    ScheduleNextGift(vb::DeviceInfo::localNow(), false);
    return;
  }
  _nextGiftTime = *parsed;
  // A time kept in an older form is written again in the one that survives a change of locale or zone.
  if (FormatGiftTime(*parsed) != stored) ScheduleNextGift(*parsed, false);
  CreateGiftNotifications();
}

} // namespace Tovi
