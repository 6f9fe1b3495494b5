#include "game/tournament/Tournament.h"

#include "game/ads/AdManager.h"

namespace Tovi {

void Tournament::SetCurrentLevel(int level) { _currentLevel = level; }
void Tournament::SetCurrentGame(int game) { _currentGame = game; }
void Tournament::SetNumUserCoins(int coins) { _numUserCoins = coins; }
bool Tournament::isChampionshipGame() const { return _currentGame >= _numGames - 1; }
void Tournament::Setup() {}
int Tournament::GetNumGamesForLeve(int level) const { return 1; }
const CarRefs& Tournament::GetAvailableCars(int level) const {
  static const CarRefs none;
  return none;
}
const CarRefs& Tournament::GetRewardCars(int level) const { return GetAvailableCars(level); }
vb::Vec2Int Tournament::GetCoinRange(int level) const { return {1, 5}; }
void Tournament::OnWin() {}
void Tournament::OnLoss() {}
vb::Sequence Tournament::DoWinSequence() { co_return; }
vb::Sequence Tournament::DoLossSequence() { co_return; }
void Tournament::OnRematchPressed() {}
void Tournament::HandleRematchShowResult(AdResult result) {}
void Tournament::SetupArenaAgain() {}
Prize Tournament::MakeChampionshipPrize() const { return {}; }
void Tournament::OfferPrize(const Prize& prize) {}
bool Tournament::GetPendingPrize(Prize& prize) const { return false; }
void Tournament::ApplyPrize(const Prize& prize, int mult) {}
void Tournament::GrantExtra(Car& car, int numCars, int numCoins) {}
bool Tournament::ResumePendingPrize() { return false; }

} // namespace Tovi
