#include "game/ads/AdShowcase.h"

#include "engine/core/Log.h"
#include "game/ads/AdManager.h"
#include "game/shell/Game.h"

namespace {

constexpr const char* TAG = "AdShowcase";

} // namespace

bool AdShowcase::IsKnownKind(const std::string& kind) { return kind == "banner" || kind == "interstitial" || kind == "rewarded"; }

void AdShowcase::Start() {
  if (!IsKnownKind(_kind)) {
    vb::Log::Warning(TAG, "unknown advert kind '" + _kind + "'");
    return;
  }
  StartSequence(ShowWhenLoaded());
}

vb::Sequence AdShowcase::ShowWhenLoaded() {
  if (_kind == "banner") {
    Tovi::Game::adManager().ShowNewBannerAd();
    co_return;
  }
  const bool rewarded = _kind == "rewarded";
  vb::Log::Info(TAG, "the " + _kind + " advert shows once it has loaded");
  vb::WaitUntil loaded([rewarded] {
    const AdManager& ads = Tovi::Game::adManager();
    return ads.noAds() || (rewarded ? ads.isRewardedAdAvailable() : ads.isInterstitialAdAvailable());
  });
  co_await loaded;
  AdManager& ads = Tovi::Game::adManager();
  vb::Log::Info(TAG, "showing the " + _kind + " advert");
  if (!rewarded) {
    ads.ShowInterstitialAd();
    co_return;
  }
  ads.ShowRewardedAd([](AdResult result) {
    if (result == AdResult::Finished) vb::Log::Info(TAG, "the rewarded advert granted its reward");
  });
}
