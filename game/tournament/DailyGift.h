#pragma once

#include "engine/core/Component.h"
#include "engine/services/DeviceInfo.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Tovi {

struct Prize;

/// The free gift of car cards and coins that unlocks a number of hours after the last one was opened. The
/// unlock time is stored, so the wait runs while the game is closed; opening a gift schedules the next one
/// and six daily reminders. Reached through `Game::dailyGift()`; its clock is the device's (injectable).
class DailyGift : public vb::Component {
public:
  /// Preference key of the next gift time.
  static constexpr std::string_view NEXT_GIFT_TIME = "NEXT_GIFT";
  /// Title of every reminder.
  static constexpr std::string_view REMINDER_TITLE = "Free Gift Ready!";
  /// Body of the first reminder.
  static constexpr std::string_view FIRST_REMINDER = "There's a FREE NEW CAR waiting for you!";
  /// Body of the later reminders.
  static constexpr std::string_view LATER_REMINDER = "There's a FREE NEW CAR waiting for you! Come and get it!";
  /// Small icon of every reminder.
  static constexpr std::string_view REMINDER_ICON = "icon_0";
  /// Number of reminders scheduled (the unlock day and five more).
  static constexpr int NUM_REMINDERS = 6;

  float _hoursToGift = 24;       ///< wait between opening a gift and the next one unlocking
  vb::LocalTime _nextGiftTime{}; ///< when the next gift unlocks

  /// Part of the wait that has passed, 0..1 (1: ready).
  float giftStatus() const;
  /// Time left until the gift unlocks (zero or negative: ready).
  std::chrono::seconds remainingTime() const;

  /// Sets and stores the unlock time (saved at once); optionally schedules the reminders.
  void ScheduleNextGift(vb::LocalTime dateTime, bool createLNotifications);
  /// Replaces the gift reminders with six from `_nextGiftTime`; skipped without a notification manager.
  void CreateGiftNotifications();
  /// Makes the gift, keeps it pending with the next unlock time in one save, and opens the reward screen.
  void OpenGift();
  /// The gift a press would give now (a car of the last prize pool, its cards and coins).
  Prize MakeGift() const;

  /// "NEXT_GIFT" as stored: ISO 8601 local time with its UTC offset, e.g. "2026-12-25T10:00:00+01:00".
  static std::string FormatGiftTime(vb::LocalTime time);
  /// Reads the stored form and two older local forms ("2026-12-25 10:00:00", "12/25/2026 10:00:00 AM");
  /// nothing for anything else. A time with an offset is read as the moment it names, in today's zone.
  static std::optional<vb::LocalTime> ParseGiftTime(std::string_view text);
  /// True for a stored unlock time an opening could have set: at most 365 days ago, at most one wait (24 h or
  /// the longer `_hoursToGift`) ahead.
  bool IsPlausibleGiftTime(vb::LocalTime time) const;

protected:
  void Awake() override;
};

} // namespace Tovi
