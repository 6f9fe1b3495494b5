/*
 * Shows one car's level, stats and next price, and sells that next level. Levels are stored from
 * 0, with a negative one for a locked car, while the label adds 1. A press compares cards and
 * coins with the price and leads either to a screen for what is short or to DoUpgrade, which
 * stores the purchase first and then grows the bars one after another. Bars are set outright when
 * a car is shown and move gradually after an upgrade.
 */
#include "game/frontend/SelectCar.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/services/Analytics.h"
#include "engine/services/Prefs.h"
#include "engine/services/SocialSdk.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TransitionAnimator.h"
#include "game/audio/SoundManager.h"
#include "game/cars/Car.h"
#include "game/frontend/AddItemsScreen.h"
#include "game/frontend/UI.h"
#include "game/shell/EntityExtension.h"
#include "game/shell/Game.h"
#include "game/shell/MathUtil.h"
#include "game/text/LocalizationUtil.h"
#include "game/tournament/Tournament.h"

#include <cmath>

namespace Tovi {
namespace {

/// Bar growth per second of game time.
constexpr float BAR_SPEED = 0.2f;
/// Cards a locked car needs: its first card unlocks it.
constexpr int UNLOCK_CARDS = 1;

void SetLabel(const vb::Ref<vb::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

Tournament* Ladder() {
  UI* ui = Game::ui();
  return ui ? ui->_tournament.get() : nullptr;
}

// The tolerance is relative to the larger value, about 0.0000005 around 0.5, so a tiny rounding
// difference still counts as arrived; two zeros are equal.
bool SameValue(float value, float target) {
  return std::fabs(value - target) <= 1e-6f * std::fmax(std::fabs(value), std::fabs(target));
}

std::string LevelLine(int storedLevel) {
  return LocalizationUtil::GetStringWithParams("CAR_SELECT_LEVEL", {std::to_string(storedLevel + 1)});
}

} // namespace

float SelectCar::StatValue(vb::Vec2 range, const Car& car, int level) {
  // Linear between the ends: a range of 10 to 20 with maxLevel 4 gives 12.5 at level 1.
  return MathUtil::LerpBetween(range.x, range.y, 0, static_cast<float>(car._settings.maxLevel), static_cast<float>(level));
}

void SelectCar::ShowForCar(Car& car) {
  _currentCar = car;
  entity().SetActive(true);
  SetLabel(_carNameText, car.localizedName());
  const int level = car.userLevel();
  car.InitForLevel(level);
  car.SetDefaultColor();
  // A negative level means locked: one card is asked for instead of an upgrade price, and neither
  // the upgrade nor the use button is offered.
  if (level < 0) {
    SetLabel(_carLevelText, LocalizationUtil::GetString("LOCKED"));
    ShowCards(car.numOwned(), UNLOCK_CARDS);
    EntityExtension::SetShown(_upgradeButtonObj, false);
    EntityExtension::SetShown(_useButtonObj, false);
  } else {
    SetLabel(_carLevelText, LevelLine(level));
    ShowUpgradeButton(car);
    EntityExtension::SetShown(_useButtonObj, true);
  }
  const CarSettings& settings = car._settings;
  if (_speedSlider) _speedSlider->SetValueWithoutNotify(StatValue(settings.speedRange, car, level));
  if (_handlingSlider) _handlingSlider->SetValueWithoutNotify(StatValue(settings.handlingRange, car, level));
  if (_boostSlider) _boostSlider->SetValueWithoutNotify(StatValue(settings.boostRange, car, level));
}

void SelectCar::Hide() { entity().SetActive(false); }

void SelectCar::ShowUpgradeButton(Car& car) {
  const UpgradeCost cost = car.GetCurrentUpgradeCost();
  ShowCards(car.numOwned(), cost.cards);
  SetLabel(_coinCostText, std::to_string(cost.gold));
  Car* current = _currentCar.get();
  EntityExtension::SetShown(_upgradeButtonObj, current && current->userLevel() < current->_settings.maxLevel);
}

void SelectCar::ShowCards(int owned, int needed) {
  SetLabel(_numOwnedText, LocalizationUtil::GetStringWithParams("NUM_OWNED", {std::to_string(owned), std::to_string(needed)}));
  // A price of 0 cards leaves no span to divide by, so the bar stays empty; 3 owned of 10 needed
  // fill it to 0.3.
  if (_upgradeSlider)
    _upgradeSlider->SetValueWithoutNotify(
        needed == 0 ? 0.0f : MathUtil::LerpBetween(0, 1, 0, static_cast<float>(needed), static_cast<float>(owned)));
}

void SelectCar::OnUpgradePressed() {
  if (SoundManager* sound = Game::sound()) sound->PlayClick();
  Car* car = _currentCar.get();
  UI* ui = Game::ui();
  if (!car || !ui) return;
  const UpgradeCost cost = car->GetCurrentUpgradeCost();
  const Tournament* ladder = ui->_tournament.get();
  const int coins = ladder ? ladder->numUserCoins() : 0;
  AddItemsScreen* shortOf = nullptr;
  // Cards are checked before coins, so a player short of both is sent to the more-cars screen.
  // Owning exactly the price is enough. Without a ladder the coins count as 0.
  if (cost.cards > car->numOwned())
    shortOf = ui->_moreCarsScreen.get();
  else if (cost.gold > coins)
    shortOf = ui->_moreCoinsScreen.get();
  else {
    StartSequence(DoUpgrade(*car));
    return;
  }
  if (!shortOf) return;
  shortOf->_rewardCar = *car;
  shortOf->Show(true);
}

bool SelectCar::isUpgrading() const { return _upgrading; }

// A sequence that does not reach its end cannot clear the flag itself, so disabling the panel
// does.
void SelectCar::OnDisable() { _upgrading = false; }

bool SelectCar::CanBuyLevel(const Car& car, int coins) {
  const UpgradeCost cost = car.GetCurrentUpgradeCost();
  const int level = car.userLevel();
  return level >= 0 && level < car._settings.maxLevel && cost.cards <= car.numOwned() && cost.gold <= coins;
}

void SelectCar::BuyLevel(Car& car) {
  // Does not check that the player can pay; that has to be settled before the call. The price and
  // the new level are read before anything is written, because both depend on the level stored
  // now.
  const UpgradeCost cost = car.GetCurrentUpgradeCost();
  const int newLevel = car.userLevel() + 1;
  // Coins, cards and level land together: a crash between them must not take the price without the level.
  Tournament* ladder = Ladder();
  {
    vb::Prefs::Batch batch;
    if (ladder) ladder->SetNumUserCoins(ladder->numUserCoins() - cost.gold);
    car.SetNumOwned(car.numOwned() - cost.cards);
    car.SetUserLevel(newLevel);
  }
  car.InitForLevel(newLevel);
}

vb::Sequence SelectCar::GrowBar(vb::Ref<vb::Slider> bar, vb::Ref<vb::Entity> row, float target, float pitch) {
  if (SoundManager* sound = Game::sound()) sound->PlaySfxClip(_sliderUpSfx, 1, pitch);
  if (vb::Entity* flash = row.get()) {
    // The row's flash: shown, then its hide transition (a bare hide would leave the row invisible).
    vb::TransitionAnimator::TransitionIn(*flash, [row] {
      if (row) vb::TransitionAnimator::TransitionOut(*row);
    });
  }
  while (bar) {
    const float value = bar->value();
    if (SameValue(value, target)) {
      co_await vb::WaitSeconds(0.2);
      co_return;
    }
    // At 0.2 per second a gain of 0.1 takes about half a second at any frame rate. The minimum and
    // maximum stop the last step at the target, whether the bar rises or falls.
    const float step = BAR_SPEED * vb::Time::deltaTime();
    bar->SetValueWithoutNotify(value < target ? std::fmin(value + step, target) : std::fmax(value - step, target));
    co_await vb::NextFrame();
  }
}

vb::Sequence SelectCar::DoUpgrade(vb::Ref<Car> carRef) {
  Car* car = carRef.get();
  if (!car) co_return;
  _upgrading = true;
  const std::string name = car->_settings.name;
  const int toLevel = car->userLevel() + 1;
  vb::Analytics::CustomEvent("Car_Upgrade", {{"car", name}, {"toLevel", toLevel}});
  vb::SocialSdk::current().LogAppEvent("Car_Upgraded", 1.0f, {{"Upgrade_Level", toLevel}, {"CAR", name}});
  EntityExtension::SetShown(_upgradeButtonObj, false);
  EntityExtension::SetShown(_useButtonObj, false);
  // Paid for and stored before the first wait, with the buttons already hidden so no second
  // purchase starts from them; the rest of the sequence is display.
  BuyLevel(*car);
  if (SoundManager* sound = Game::sound()) sound->PlaySfxClip(_levelupSfx, 1, 1);
  SetLabel(_carLevelText, LevelLine(toLevel));
  co_await vb::WaitSeconds(0.3);

  const CarSettings settings = car->_settings;
  co_await GrowBar(_speedSlider, _speedObj, StatValue(settings.speedRange, *car, toLevel), 1);
  co_await GrowBar(_handlingSlider, _handlingObj, StatValue(settings.handlingRange, *car, toLevel), 1.25f);
  co_await GrowBar(_boostSlider, _boostObj, StatValue(settings.boostRange, *car, toLevel), 1.5f);
  _upgrading = false;
  if (!carRef) co_return;
  // Brings the upgrade button back only if a further level exists, now with the price of that
  // level.
  ShowUpgradeButton(*carRef);
  EntityExtension::SetShown(_useButtonObj, true);
}

} // namespace Tovi
