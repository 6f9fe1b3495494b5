#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "game/cars/UpgradeCost.h"

#include <string>
#include <vector>

namespace Tovi {

/// The static description of one car, filled by the content.
struct CarSettings {
  /// The price list every car uses unless its content gives its own: row L buys level L + 1.
  static std::vector<UpgradeCost> DefaultUpgradeCosts();

  std::string name = "NAME";        ///< identifier: localization key, preference-key prefix, analytics value
  int maxLevel = 10;                ///< highest level
  float mass = 1000;                ///< rigid-body mass set by InitForLevel
  vb::Vec2 handlingRange{0, 1};     ///< handling fraction at level 0 and at maxLevel
  vb::Vec2 speedRange{0, 1};        ///< speed fraction at level 0 and at maxLevel
  vb::Vec2 boostRange{0, 1};        ///< boost fraction at level 0 and at maxLevel
  vb::Color _userColor{0, 0, 1, 1}; ///< own team's colour when the player drives it; its menu colour
  vb::Color _cpuColor{1, 0, 0, 1};  ///< opposing team's colour when the player drives it
  std::vector<UpgradeCost> _upgradeCosts = DefaultUpgradeCosts(); ///< row L: price of level L to L + 1
};

} // namespace Tovi
