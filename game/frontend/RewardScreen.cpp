#include "game/frontend/RewardScreen.h"

namespace Tovi {

void RewardScreen::Show(Car*, int, int, int, bool) {}
void RewardScreen::OpenReward(int) {}
void RewardScreen::OnOpenMultTapped() {}
void RewardScreen::HandleOpenMultShowResult(int) {}
void RewardScreen::OnMultRewardTapped() {}
void RewardScreen::HandleMultRewardShowResult(int) {}
void RewardScreen::CollectAndHide() {}
void RewardScreen::CollectUseAndHide() {}
void RewardScreen::OnAdRequested() {}
void RewardScreen::Hide() {}
bool RewardScreen::isShown() const { return false; }
bool RewardScreen::ShowPendingPrize() { return false; }
vb::Sequence RewardScreen::DoShow(bool) { co_return; }
vb::Sequence RewardScreen::DoOpen(int) { co_return; }
vb::Sequence RewardScreen::DoMultCurrentRewards(int) { co_return; }

} // namespace Tovi
