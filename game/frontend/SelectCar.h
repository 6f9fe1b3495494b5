#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"

namespace vb {
class Entity;
class Label;
class Slider;
} // namespace vb

namespace Tovi {

class Car;

/// The panel shown while the player browses the cars: name, level or "LOCKED", three stat bars, the
/// cards owned against those needed, the coin price, and the upgrade that spends them.
class SelectCar : public vb::Component {
public:
  vb::Ref<vb::Entity> _useButtonObj;     ///< chooses the car on show
  vb::Ref<vb::Entity> _upgradeButtonObj; ///< bound to OnUpgradePressed
  vb::Ref<vb::Label> _carNameText;
  vb::Ref<vb::Label> _carLevelText;
  vb::Ref<vb::Label> _numOwnedText;
  vb::Ref<vb::Label> _coinCostText;
  vb::Ref<vb::Slider> _speedSlider;
  vb::Ref<vb::Slider> _handlingSlider;
  vb::Ref<vb::Slider> _boostSlider;
  vb::Ref<vb::Entity> _speedObj;
  vb::Ref<vb::Entity> _handlingObj;
  vb::Ref<vb::Entity> _boostObj;
  vb::Ref<vb::Slider> _upgradeSlider; ///< 0 to 1: how far the owned cards cover the next level
  vb::AudioClipPtr _levelupSfx;
  vb::AudioClipPtr _sliderUpSfx;
  vb::Ref<Car> _currentCar; ///< the car on show
  int _upgradeCoinCost = 0; ///< reserved
  int _upgradeCarCost = 0;  ///< reserved

  /// Shows the panel for `car`.
  void ShowForCar(Car& car);
  /// Hides the panel.
  void Hide();
  /// The upgrade button: upgrades, or opens the more-cars or more-coins screen when short.
  void OnUpgradePressed();
  /// The upgrade sequence: spends, raises the level and grows the bars.
  vb::Sequence DoUpgrade(vb::Ref<Car> car);
  /// Refreshes the card and coin lines and the upgrade button.
  void ShowUpgradeButton(Car& car);
  /// True while the upgrade sequence runs.
  bool isUpgrading() const;
  /// A stat of `car` at a stored level: the range's minimum at level 0 (and below), its maximum at `maxLevel`.
  static float StatValue(vb::Vec2 range, const Car& car, int level);
  /// True when the player holds the cards and `coins` the next level of `car` costs, and it has one.
  static bool CanBuyLevel(const Car& car, int coins);
  /// Spends the price of the next level and raises the level, in one save of the store.
  static void BuyLevel(Car& car);

protected:
  void OnDisable() override;

private:
  /// The card line and bar: `owned` of the `needed` cards.
  void ShowCards(int owned, int needed);
  /// Grows one stat bar to `target`, with its chime and its row's flash.
  vb::Sequence GrowBar(vb::Ref<vb::Slider> bar, vb::Ref<vb::Entity> row, float target, float pitch);

  bool _upgrading = false;
};

} // namespace Tovi
