#include "game/ads/AdManager.h"

void AdManager::ShowRewardedAd(AdFinishCallback showAdFinishCallback) {
  if (_noAds && showAdFinishCallback) showAdFinishCallback(AdResult::Finished);
}
bool AdManager::isRewardedAdAvailable() const { return false; }
void AdManager::ShowInterstitialAd() {}
bool AdManager::isInterstitialAdAvailable() const { return false; }
bool AdManager::isTimeForInterstitial() const { return false; }
void AdManager::ShowNewBannerAd() {}
void AdManager::HideBannerAd() {}
void AdManager::SetNoAds() { _noAds = true; }
void AdManager::LogAnalyticsRewardFromAd(const std::string&, int) {}
void AdManager::RequestRewarded() {}
void AdManager::RequestInterstitial() {}
void AdManager::RequestNewBanner() {}
std::shared_ptr<ServerAd> AdManager::randomDeloperBannerAd() const { return nullptr; }
std::shared_ptr<ServerAd> AdManager::randomDeveloperFullscreenAd() const { return nullptr; }
void AdManager::Awake() {}
void AdManager::Start() {}
void AdManager::OnDestroy() {}
