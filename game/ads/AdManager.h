#pragma once

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/services/DeviceInfo.h"
#include "game/ads/ServerAd.h"
#include "game/ads/ServerAdCollection.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vb {
class AdBanner;
class AdInterstitial;
class AdRewarded;
class RemoteSettings;
struct AdRequest;
} // namespace vb

class HouseAdCache;

/// The result handed to a rewarded-advert callback.
enum class AdResult : int32_t { Failed = 0, Skipped = 1, Finished = 2 };

/// Receives the result of a rewarded advert; callers grant their reward on Finished only.
using AdFinishCallback = std::function<void(AdResult)>;

/// The one place the game talks to the ad network: keeps a rewarded advert and an interstitial loaded,
/// shows a banner on request, paces interstitials, keeps the no-ads state, reports ad rewards and
/// downloads the house adverts. Reached through Tovi::Game::adManager(); main thread only.
class AdManager : public vb::Component {
public:
  /// Preference key of the no-ads state.
  static constexpr const char* NO_ADS = "NOADS";
  /// Folder of the house-ad picture cache inside the user folder.
  static constexpr const char* AD_FOLDER = "ADS";

  int _thisAppId = 1; ///< this game's number among the maker's games (house-ad filter)
  std::string _serverJson = "https://games.vroomball.invalid/gameads/ads.json"; ///< address of the house-ad list
  std::optional<ServerAdCollection> _serverAds;                                 ///< the parsed house-ad list, once downloaded
  std::vector<std::shared_ptr<ServerAd>> _devBannerAds;                         ///< house ads with a loaded banner picture
  std::vector<std::shared_ptr<ServerAd>> _devFullscreenAds;                     ///< house ads with a loaded full-screen picture
  vb::UtcTime _nextAdTime = vb::UtcTime::min(); ///< earliest moment the next interstitial may show
  int _nextAdSecsMin = 120;                     ///< shortest interval after a shown interstitial, seconds
  int _nextAdSecsMax = 400;                     ///< longest interval after a shown interstitial; also the first wait
  bool _showIntersititals = true;               ///< interstitials allowed at all (remote setting)
  bool _noAds = false;                          ///< the no-ads state
  bool _disableAdsDebug = false;                ///< behave as no-ads and never touch the ad network
  bool _enableDeveloperAds = false;             ///< start the house-ad download at creation
  std::string _bannerAdId;                      ///< banner unit in use
  std::string _interstitialAdId;                ///< interstitial unit in use
  std::string _rewardedAdId;                    ///< rewarded unit in use
  /// The game's own iOS units (unused in this edition)
  std::string _bannerAdId_ios = "vroomball-ios/banner-main";
  std::string _interstitialAdId_ios = "vroomball-ios/interstitial-match";
  std::string _rewardedAdId_ios = "vroomball-ios/rewarded-prize";
  /// The game's own Android units, used when test adverts are off
  std::string _bannerAdId_android = "vroomball-android/banner-main";
  std::string _interstitialAdId_android = "vroomball-android/interstitial-match";
  std::string _rewardedAdId_android = "vroomball-android/rewarded-prize";
  std::shared_ptr<vb::AdRewarded> _rewarded;         ///< the current rewarded advert
  std::shared_ptr<vb::AdInterstitial> _interstitial; ///< the current interstitial
  std::shared_ptr<vb::AdBanner> _banner;             ///< the current banner
  AdFinishCallback _rewardedAdFinishCallback;        ///< callback of the rewarded advert being shown
  bool _isRewardedShowing = false;                   ///< a rewarded advert is on screen
  bool _isInterstitialShowing = false;               ///< an interstitial is on screen
  bool _useTestAds = true;                           ///< use the ad network's test units instead of the game's own
  std::vector<std::string> _testDevices;             ///< extra test devices added to every request

  /// Shows the rewarded advert (the callback gets Finished when the reward is earned), or under no-ads
  /// calls back with Finished at once; with no advert ready nothing happens and nothing calls back.
  void ShowRewardedAd(AdFinishCallback showAdFinishCallback);
  /// False when ads are disabled or none was requested; else whether the rewarded advert is loaded.
  bool isRewardedAdAvailable() const;
  /// A rewarded advert is on screen.
  bool isRewardedAdShowing() const { return _isRewardedShowing; }
  /// Shows the interstitial if one is loaded and schedules the next one.
  void ShowInterstitialAd();
  /// False under no-ads; else whether the interstitial is loaded.
  bool isInterstitialAdAvailable() const;
  /// An interstitial is on screen; the match start waits while it holds.
  bool isInterstitialShowing() const { return _isInterstitialShowing; }
  /// Interstitials allowed, not under no-ads, and the next one due (UTC).
  bool isTimeForInterstitial() const;
  /// Requests and shows a new banner at the bottom of the screen (also under no-ads; never under the debug switch).
  void ShowNewBannerAd();
  /// Hides the banner if there is one.
  void HideBannerAd();
  /// The no-ads state.
  bool noAds() const { return _noAds; }
  /// Switches the no-ads state on and stores it at once.
  void SetNoAds();
  /// Sends the custom analytics event "REWARD_FROM_AD" with the parameter `type` = `amt`.
  void LogAnalyticsRewardFromAd(const std::string& type, int amt);
  /// Loads a fresh rewarded advert (the previous one is dropped).
  void RequestRewarded();
  /// Destroys the current interstitial and loads a fresh one.
  void RequestInterstitial();
  /// Destroys the current banner, loads a new one and shows it at once.
  void RequestNewBanner();

  /// A random house ad with a banner picture, or null when there is none.
  std::shared_ptr<ServerAd> randomDeloperBannerAd() const;
  /// A random house ad with a full-screen picture, or null when there is none.
  std::shared_ptr<ServerAd> randomDeveloperFullscreenAd() const;

protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

private:
  void ChooseUnits();
  void ReadRemoteSettings();
  void OnNewRemoteSettings();
  vb::AdRequest CreateAdRequest() const;
  /// A listener that calls `handler` while this ad manager lives.
  template <class... Args>
  std::function<void(Args...)> Bind(void (AdManager::*handler)(Args...));

  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleRewardedAdClosed();
  void HandleUserEarnedReward(const std::string& type, double amount);
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();

  /// Downloads the house-ad list and its pictures (through the cache), then clears unused cache files.
  vb::Sequence InitDeveloperAds();
  /// Loads one house-ad picture into `picture`, from the cache or the web; adds its file name to `validNames`.
  vb::Sequence LoadHouseAdPicture(HouseAdCache& cache, std::string address, std::shared_ptr<vb::Texture2D>& picture,
                                  std::set<std::string>& validNames);

  vb::RemoteSettings* _subscribedSettings = nullptr; ///< the settings service listened to
  int _settingsListener = 0;
};
