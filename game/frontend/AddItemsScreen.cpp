#include "game/frontend/AddItemsScreen.h"

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/services/Analytics.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Label.h"
#include "game/ads/AdManager.h"
#include "game/audio/SoundManager.h"
#include "game/cars/Car.h"
#include "game/frontend/SelectCar.h"
#include "game/frontend/UI.h"
#include "game/shell/Game.h"
#include "game/shell/MathUtil.h"
#include "game/text/LocalizationUtil.h"
#include "game/tournament/Tournament.h"

#include <algorithm>

namespace Tovi {
namespace {

/// Share of a prize draw of the league's coin range given by one advert.
constexpr float COIN_SHARE = 0.25f;

std::string Notice(const std::string& key, int amount, const std::string& itemName) {
  return LocalizationUtil::GetStringWithParams(key, {std::to_string(amount), itemName});
}

} // namespace

void AddItemsScreen::Show(bool show) {
  if (show) Setup();
  GenericScreen::Show(show);
}

void AddItemsScreen::Setup() {
  const bool adReady = Game::adManager().isRewardedAdAvailable();
  if (_adButton) _adButton->SetActive(adReady);
  if (_okButton) _okButton->SetActive(!adReady);
  vb::Label* text = _text.get();
  if (!text) return;
  if (adReady) {
    text->SetText(LocalizationUtil::GetString(_adString));
    vb::Analytics::AdOffer(true);
  } else {
    text->SetText(LocalizationUtil::GetString(_noAdsString));
  }
}

void AddItemsScreen::OnAdPressed() {
  AdManager& ads = Game::adManager();
  if (!ads.isRewardedAdAvailable()) {
    Show(false);
    return;
  }
  ads.ShowRewardedAd([self = vb::Ref<AddItemsScreen>(this)](AdResult result) {
    if (self) self->OnAddItemShowResult(result);
  });
}

void AddItemsScreen::OnAddItemShowResult(AdResult result) {
  if (result == AdResult::Finished) ShowResults();
  Show(false);
}

int AddItemsScreen::CoinGrant(vb::Vec2Int leagueRange) {
  const int draw = vb::Random::Range(leagueRange.x, leagueRange.y);
  return std::max(1, vb::Mathf::RoundToInt(static_cast<float>(draw) * COIN_SHARE));
}

void AddItemsScreen::ShowResults() {
  if (SoundManager* sound = Game::sound()) sound->PlayOneShot(_sfx, 1);
  const int coinDraw = vb::Random::Range(_coinRange.x, _coinRange.y);
  const int cards = vb::Random::Range(_carRange.x, _carRange.y);
  UI* ui = Game::ui();
  Tournament* ladder = ui ? ui->_tournament.get() : nullptr;
  Car* car = _rewardCar.get();
  AdManager& ads = Game::adManager();
  std::string notice;
  vb::Prefs::Batch batch;
  if (coinDraw > 0 && ladder) {
    const int coins = CoinGrant(ladder->GetCoinRange(ladder->currentLevel()));
    ladder->SetNumUserCoins(MathUtil::AddToCount(ladder->numUserCoins(), coins));
    notice = Notice(_successAddItemString, coins, LocalizationUtil::GetString("COIN_NAME"));
    ads.LogAnalyticsRewardFromAd("coins", coins);
  }
  if (cards > 0 && car) {
    car->SetNumOwned(MathUtil::AddToCount(car->numOwned(), cards));
    if (!notice.empty()) notice += "\n";
    notice += Notice(_successAddItemString, cards, car->localizedName());
    ads.LogAnalyticsRewardFromAd(car->localizedName(), cards);
  }
  if (ui) {
    ui->ShowFloatAwayText(notice);
    if (ui->_selectCar && car) ui->_selectCar->ShowForCar(*car);
  }
}

} // namespace Tovi
