#include "game/tournament/GiftButton.h"

#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/audio/SoundManager.h"
#include "game/frontend/UI.h"
#include "game/shell/Game.h"
#include "game/text/LocalizationUtil.h"
#include "game/tournament/DailyGift.h"

#include <cstdio>

namespace Tovi {

void GiftButton::OnEnable() {
  _status = 0;
  ShowUnlocked(false);
  StopSequence(_updateRoutine); // one left running by a quick disable and enable
  _updateRoutine = StartSequence(UpdateButton());
}

vb::Sequence GiftButton::UpdateButton() {
  ShowUnlocked(false);
  while (enabled()) {
    UpdateTimeText();
    DailyGift* gift = Game::dailyGift();
    _status = gift ? gift->giftStatus() : 0;
    if (vb::Image* bar = _statusImage.get()) bar->SetFillAmount(_status);
    ShowUnlocked(_status >= 1);
    co_await vb::WaitRealSeconds(1);
  }
}

void GiftButton::OnPressed() {
  if (SoundManager* sound = Game::sound()) sound->PlayClick();
  DailyGift* gift = Game::dailyGift();
  if (_status >= 1 && gift) {
    StopAllSequences();
    ShowUnlocked(false);
    _status = 0;
    if (vb::Image* bar = _statusImage.get()) bar->SetFillAmount(0);
    gift->OpenGift();
  } else if (UI* ui = Game::ui()) {
    ui->ShowFloatAwayText(LocalizationUtil::GetString("Daliy gift is still locked."));
  }
  UpdateTimeText();
}

void GiftButton::ShowUnlocked(bool unlocked) {
  for (const vb::Ref<vb::Entity>& each : _unlockedObjs)
    if (vb::Entity* e = each.get()) e->SetActive(unlocked);
  for (const vb::Ref<vb::Entity>& each : _lockedObjs)
    if (vb::Entity* e = each.get()) e->SetActive(!unlocked);
}

void GiftButton::UpdateTimeText() {
  vb::Label* label = _timeText.get();
  DailyGift* gift = Game::dailyGift();
  if (!label || !gift) return;
  std::string text = TimeText(gift->remainingTime().count());
  if (text != label->text()) label->SetText(std::move(text));
}

std::string GiftButton::TimeText(long long remainingSeconds) {
  if (remainingSeconds <= 0) return LocalizationUtil::GetString("FREE\nGIFT!");
  char text[32]; // room for any count of hours
  // Above an hour "H:MM", up to an hour "M:SS", both in whole hours or minutes: a full day reads 24:00 and the
  // last hour 60:00, never a 0:00 that looks like a ready gift.
  if (remainingSeconds > 3600)
    std::snprintf(text, sizeof text, "%lld:%02lld", remainingSeconds / 3600, remainingSeconds / 60 % 60);
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", remainingSeconds / 60, remainingSeconds % 60);
  return text;
}

} // namespace Tovi
