#include "game/tournament/DailyGift.h"

#include "game/tournament/Tournament.h"

namespace Tovi {

float DailyGift::giftStatus() const { return 1; }
std::chrono::seconds DailyGift::remainingTime() const { return {}; }
void DailyGift::ScheduleNextGift(vb::LocalTime dateTime, bool createLNotifications) { _nextGiftTime = dateTime; }
void DailyGift::CreateGiftNotifications() {}
void DailyGift::OpenGift() {}
Prize DailyGift::MakeGift() const { return {}; }
std::string DailyGift::FormatGiftTime(vb::LocalTime time) { return {}; }
std::optional<vb::LocalTime> DailyGift::ParseGiftTime(std::string_view text) { return {}; }
void DailyGift::Awake() {}

} // namespace Tovi
