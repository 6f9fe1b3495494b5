#include "content/AdContent.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdShowcase.h"

namespace AdContent {
namespace {

Options& Current() {
  static Options options;
  return options;
}

} // namespace

void Configure(Options options) { Current() = std::move(options); }

std::string HouseAdListAddress(const std::string& base) {
  std::string address = base;
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address + "/gameads/ads.json";
}

AdManager& BuildAdManager() {
  const Options& options = Current();
  // A game scene loaded again finds the surviving ad manager of the first one.
  if (AdManager* existing = vb::FindFirst<AdManager>()) return *existing;
  vb::Entity& holder = vb::Entity::Create("AdManager");
  AdManager& ads = holder.AddComponent<AdManager>();
  if (!options.houseAdsBase.empty()) {
    ads._serverJson = HouseAdListAddress(options.houseAdsBase);
    ads._enableDeveloperAds = true;
  }
  if (!options.showAd.empty()) holder.AddComponent<AdShowcase>()._kind = options.showAd;
  return ads;
}

} // namespace AdContent
