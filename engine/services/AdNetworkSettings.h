#pragma once

#include <cstdint>
#include <string>

namespace vb {

/// How the simulated ad network behaves; they may change at any time and apply to the next load or show.
struct AdNetworkSettings {
  double fillRate = 1;           ///< share of loads that get an advert, 0..1
  double loadDelaySeconds = 1.5; ///< from a load to its loaded or failed event
  std::string noFillMessage = "No fill: the network had no advert for this request";
  double showFailureRate = 0; ///< share of shows that fail, 0..1
  std::string showFailureMessage = "The advert could not be shown";
  double interstitialSeconds = 5;   ///< an interstitial's countdown before its close button appears
  double rewardedSeconds = 10;      ///< a rewarded advert's countdown before it grants its reward
  std::string rewardType = "coins"; ///< what a rewarded advert grants
  double rewardAmount = 1;          ///< how much of it
  bool closesItself = false;        ///< runs without a player: full-screen adverts close at their end
  uint32_t seed = 1;                ///< seeds fill and show outcomes (drawn only for rates between 0 and 1)
};

} // namespace vb
