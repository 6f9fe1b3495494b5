#pragma once

#include <string>

class AdManager;

/// The ad manager of the "Game" scene and the run's advert options.
namespace AdContent {

/// What the command line asks of the adverts; set before the scenes load.
struct Options {
  std::string showAd;       ///< "banner", "interstitial" or "rewarded": show one as soon as it has loaded; empty: none
  std::string houseAdsBase; ///< scheme and host of the house-ad list (e.g. http://127.0.0.1:8080); empty: house ads off
};

/// Sets the options the next BuildAdManager uses.
void Configure(Options options);
/// The house-ad list address under a base: the base (without a trailing slash) + "/gameads/ads.json".
std::string HouseAdListAddress(const std::string& base);
/// Adds the ad manager (a root entity, so it survives scene loads) unless one already lives, and the
/// showcase the options ask for; returns the ad manager.
AdManager& BuildAdManager();

} // namespace AdContent
