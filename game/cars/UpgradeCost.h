#pragma once

#include "engine/math/Vec2.h"

namespace Tovi {

/// The price of one level of a car and the card reward range at that level.
struct UpgradeCost {
  int cards = 0;           ///< cards of the car needed for the next level
  int gold = 0;            ///< coins needed for the next level
  vb::Vec2 rewardPctRange; ///< (min, max) fraction of `cards` given when the car is a league reward

  UpgradeCost() = default;
  /// A row of the price list: c cards and g coins, rewards between the two fractions of c.
  UpgradeCost(int c, int g, float minRewardPct, float maxRewardPct)
      : cards(c),
        gold(g),
        rewardPctRange(minRewardPct, maxRewardPct) {}
};

} // namespace Tovi
