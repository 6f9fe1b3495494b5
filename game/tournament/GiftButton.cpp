#include "game/tournament/GiftButton.h"

namespace Tovi {

void GiftButton::OnPressed() {}
void GiftButton::ShowUnlocked(bool unlocked) {}
void GiftButton::UpdateTimeText() {}
vb::Sequence GiftButton::UpdateButton() { co_return; }
std::string GiftButton::TimeText(long long remainingSeconds) { return {}; }
void GiftButton::OnEnable() {}

} // namespace Tovi
