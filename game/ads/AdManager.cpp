#include "game/ads/AdManager.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Analytics.h"
#include "engine/services/FileLocations.h"
#include "engine/services/Prefs.h"
#include "engine/services/RemoteSettings.h"
#include "engine/services/WebRequest.h"
#include "game/ads/HouseAdCache.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <sstream>

namespace {

constexpr const char* TAG = "AdManager";
constexpr const char* HOUSE_TAG = "HouseAds";

// Every request names the studio's own phones and emulators, so they never see live adverts.
constexpr std::array<const char*, 6> TEST_DEVICES = {"vb-emulator-x86_64",
                                                     "vb-emulator-arm64",
                                                     "3F2A9C41D7E84B6A9F0C12E5B7D8A604",
                                                     "8C1E7B55A2D94F03B6E1C9A7D4F20B18",
                                                     "D5A04E9B7C3F4812A6E05B9C1D7F3E62",
                                                     "61B8F2C7E4A94D05B3C8E1F6A2D79C40"};

// The house-ad list and its pictures are small; the time-out is generous because nothing waits on them.
constexpr double HOUSE_AD_TIMEOUT_SECONDS = 240;

vb::WebRequestOptions HouseAdOptions(size_t maxBytes) {
  return {.timeoutSeconds = HOUSE_AD_TIMEOUT_SECONDS, .maxBytes = maxBytes, .maxPictureSide = 4096};
}

std::string SchemeOf(std::string_view address) {
  const size_t end = address.find("://");
  if (end == std::string_view::npos) return {};
  std::string scheme(address.substr(0, end));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}

// A list fetched from the web may only point at pictures on the web; a local list may use local pictures too.
bool PictureAddressAllowed(std::string_view listAddress, std::string_view pictureAddress) {
  const std::string picture = SchemeOf(pictureAddress);
  if (picture == "http" || picture == "https") return true;
  return picture == "file" && SchemeOf(listAddress) == "file";
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view BOM = "\xEF\xBB\xBF";
  return text.starts_with(BOM) ? text.substr(BOM.size()) : text;
}

std::string AmountText(double amount) {
  std::ostringstream text;
  text << amount;
  return text.str();
}

} // namespace

// --- creation and settings ---

void AdManager::Awake() {
  ChooseUnits();
  if (!transform().parent()) entity().DontDestroyOnLoad();
  if (_disableAdsDebug) {
    _noAds = true;
    return;
  }
  _noAds = vb::Prefs::GetInt(NO_ADS, 0) > 0;
  if (_noAds) return;
  if (vb::AdNetwork* network = vb::AdNetwork::current()) {
    network->SetPauseAppWhileFullScreen(true);
    network->Initialize([] {});
  } else {
    vb::Log::Warning(TAG, "no ad network is running; no adverts this run");
  }
  RequestRewarded();
  RequestInterstitial();
  if (_enableDeveloperAds) StartSequence(InitDeveloperAds());
  _nextAdTime = vb::DeviceInfo::utcNow() + std::chrono::seconds(_nextAdSecsMax);
}

void AdManager::ChooseUnits() {
  _bannerAdId = _useTestAds ? vb::AdNetwork::TEST_BANNER_UNIT : _bannerAdId_android;
  _interstitialAdId = _useTestAds ? vb::AdNetwork::TEST_INTERSTITIAL_UNIT : _interstitialAdId_android;
  _rewardedAdId = _useTestAds ? vb::AdNetwork::TEST_REWARDED_UNIT : _rewardedAdId_android;
}

void AdManager::Start() {
  ReadRemoteSettings();
  _subscribedSettings = &vb::RemoteSettings::current();
  _settingsListener = _subscribedSettings->onUpdated.Add(Bind(&AdManager::OnNewRemoteSettings));
}

void AdManager::OnDestroy() {
  // A settings service that is no longer installed has gone (or is going) with its listeners.
  if (_subscribedSettings && _subscribedSettings == &vb::RemoteSettings::current())
    _subscribedSettings->onUpdated.Remove(_settingsListener);
  _subscribedSettings = nullptr;
}

void AdManager::ReadRemoteSettings() {
  const vb::RemoteSettings& settings = vb::RemoteSettings::current();
  _nextAdSecsMin = settings.GetInt("NextAdSecsMin", _nextAdSecsMin);
  _nextAdSecsMax = settings.GetInt("NextAdSecsMax", _nextAdSecsMax);
  _showIntersititals = settings.GetBool("ShowInterstitials", _showIntersititals);
}

void AdManager::OnNewRemoteSettings() {
  ReadRemoteSettings();
  _nextAdTime = vb::DeviceInfo::utcNow() + std::chrono::seconds(_nextAdSecsMax);
}

template <class... Args>
std::function<void(Args...)> AdManager::Bind(void (AdManager::*handler)(Args...)) {
  return [self = vb::Ref<AdManager>(*this), handler](Args... args) {
    if (AdManager* manager = self.get()) (manager->*handler)(args...);
  };
}

vb::AdRequest AdManager::CreateAdRequest() const {
  vb::AdRequest request;
  for (const char* device : TEST_DEVICES) request.AddTestDevice(device);
  for (const std::string& device : _testDevices) request.AddTestDevice(device);
  return request;
}

// --- operations ---

void AdManager::ShowRewardedAd(AdFinishCallback showAdFinishCallback) {
  if (_noAds) {
    if (showAdFinishCallback) showAdFinishCallback(AdResult::Finished);
    return;
  }
  if (!isRewardedAdAvailable()) return;
  _rewardedAdFinishCallback = std::move(showAdFinishCallback);
  _rewarded->Show();
}

bool AdManager::isRewardedAdAvailable() const { return !_disableAdsDebug && _rewarded && _rewarded->IsLoaded(); }

void AdManager::ShowInterstitialAd() {
  if (!isInterstitialAdAvailable()) return;
  _interstitial->Show();
  // A remote pair given the wrong way round still draws from the interval it names.
  const int low = std::max(0, std::min(_nextAdSecsMin, _nextAdSecsMax));
  const int high = std::max(0, std::max(_nextAdSecsMin, _nextAdSecsMax));
  _nextAdTime = vb::DeviceInfo::utcNow() + std::chrono::seconds(vb::Random::Range(low, high + 1));
}

bool AdManager::isInterstitialAdAvailable() const { return !_noAds && _interstitial && _interstitial->IsLoaded(); }

bool AdManager::isTimeForInterstitial() const { return !_noAds && _showIntersititals && _nextAdTime <= vb::DeviceInfo::utcNow(); }

void AdManager::ShowNewBannerAd() {
  vb::Log::Info(TAG, "ShowNewBannerAd()");
  RequestNewBanner();
}

void AdManager::HideBannerAd() {
  if (!_banner) return;
  _banner->Hide();
  vb::Log::Info(TAG, "HideBannerAd()");
}

void AdManager::SetNoAds() {
  _noAds = true;
  vb::Prefs::SetInt(NO_ADS, 1);
  vb::Prefs::Save();
}

void AdManager::LogAnalyticsRewardFromAd(const std::string& type, int amt) {
  vb::Analytics::CustomEvent("REWARD_FROM_AD", {{type, amt}});
}

void AdManager::RequestRewarded() {
  vb::AdNetwork* network = vb::AdNetwork::current();
  if (!network) return;
  _rewarded = network->CreateRewardedAd(_rewardedAdId);
  (void)_rewarded->onAdLoaded.Add(Bind(&AdManager::HandleRewardedAdLoaded));
  (void)_rewarded->onAdFailedToLoad.Add(Bind(&AdManager::HandleRewardedAdFailedToLoad));
  (void)_rewarded->onAdOpening.Add(Bind(&AdManager::HandleRewardedAdOpening));
  (void)_rewarded->onAdFailedToShow.Add(Bind(&AdManager::HandleRewardedAdFailedToShow));
  (void)_rewarded->onAdClosed.Add(Bind(&AdManager::HandleRewardedAdClosed));
  (void)_rewarded->onUserEarnedReward.Add(Bind(&AdManager::HandleUserEarnedReward));
  _rewarded->LoadAd(CreateAdRequest());
}

void AdManager::RequestInterstitial() {
  vb::AdNetwork* network = vb::AdNetwork::current();
  if (_interstitial) _interstitial->Destroy();
  _interstitial.reset();
  if (!network) return;
  _interstitial = network->CreateInterstitialAd(_interstitialAdId);
  (void)_interstitial->onAdLoaded.Add(Bind(&AdManager::HandleInterstitialLoaded));
  (void)_interstitial->onAdFailedToLoad.Add(Bind(&AdManager::HandleInterstitialFailedToLoad));
  (void)_interstitial->onAdOpening.Add(Bind(&AdManager::HandleInterstitialOpened));
  (void)_interstitial->onAdClosed.Add(Bind(&AdManager::HandleInterstitialClosed));
  (void)_interstitial->onAdLeavingApplication.Add(Bind(&AdManager::HandleInterstitialLeftApplication));
  _interstitial->LoadAd(CreateAdRequest());
}

void AdManager::RequestNewBanner() {
  vb::AdNetwork* network = vb::AdNetwork::current();
  if (_banner) _banner->Destroy();
  _banner.reset();
  // The debug switch keeps the ad network untouched, banners included; the no-ads state does not.
  if (!network || _disableAdsDebug) return;
  _banner = network->CreateBannerView(_bannerAdId, vb::AdSize::Banner, vb::AdPosition::Bottom);
  _banner->LoadAd(CreateAdRequest());
  _banner->Show();
}

// --- ad network events ---

void AdManager::HandleRewardedAdLoaded() { vb::Log::Info(TAG, "HandleRewardedAdLoaded event received"); }

void AdManager::HandleRewardedAdFailedToLoad(const std::string& message) {
  vb::Log::Info(TAG, "HandleRewardedAdFailedToLoad event received with message: " + message);
}

void AdManager::HandleRewardedAdOpening() {
  vb::Log::Info(TAG, "HandleRewardedAdOpening event received");
  _isRewardedShowing = true;
}

void AdManager::HandleRewardedAdFailedToShow(const std::string& message) {
  vb::Log::Info(TAG, "HandleRewardedAdFailedToShow event received with message: " + message);
}

void AdManager::HandleRewardedAdClosed() {
  vb::Log::Info(TAG, "HandleRewardedAdClosed event received");
  _isRewardedShowing = false;
  RequestRewarded();
}

void AdManager::HandleUserEarnedReward(const std::string& type, double amount) {
  vb::Log::Info(TAG, "HandleRewardedAdRewarded event received for " + AmountText(amount) + " " + type);
  // A copy: the callback may ask for the next advert, which replaces the stored one.
  if (AdFinishCallback callback = _rewardedAdFinishCallback) callback(AdResult::Finished);
}

void AdManager::HandleInterstitialLoaded() { vb::Log::Info(TAG, "HandleInterstitialLoaded event received"); }

void AdManager::HandleInterstitialFailedToLoad(const std::string& message) {
  vb::Log::Info(TAG, "HandleInterstitialFailedToLoad event received with message: " + message);
}

void AdManager::HandleInterstitialOpened() {
  vb::Log::Info(TAG, "HandleInterstitialOpened event received");
  _isInterstitialShowing = true;
}

void AdManager::HandleInterstitialClosed() {
  vb::Log::Info(TAG, "HandleInterstitialClosed event received");
  _isInterstitialShowing = false;
  RequestInterstitial();
}

void AdManager::HandleInterstitialLeftApplication() { vb::Log::Info(TAG, "HandleInterstitialLeftApplication event received"); }

// --- house adverts ---

std::shared_ptr<ServerAd> AdManager::randomDeloperBannerAd() const {
  if (_devBannerAds.empty()) return nullptr;
  return _devBannerAds[static_cast<size_t>(vb::Random::Range(0, static_cast<int>(_devBannerAds.size())))];
}

std::shared_ptr<ServerAd> AdManager::randomDeveloperFullscreenAd() const {
  if (_devFullscreenAds.empty()) return nullptr;
  return _devFullscreenAds[static_cast<size_t>(vb::Random::Range(0, static_cast<int>(_devFullscreenAds.size())))];
}

vb::Sequence AdManager::InitDeveloperAds() {
  std::shared_ptr<vb::WebRequest> list = vb::WebRequest::Get(_serverJson, HouseAdOptions(256u << 10));
  co_await list->Wait();
  if (!list->error().empty()) {
    vb::Log::Warning(HOUSE_TAG, "no house ads: the list " + _serverJson + " did not load: " + list->error());
    co_return;
  }
  const std::string_view text = WithoutByteOrderMark(list->text());
  if (text.find("serverAds") == std::string_view::npos) {
    vb::Log::Warning(HOUSE_TAG, "no house ads: the answer from " + _serverJson + " holds no \"serverAds\"");
    co_return;
  }
  std::string error;
  _serverAds = ServerAdCollection::Parse(text, error);
  if (!_serverAds) {
    vb::Log::Warning(HOUSE_TAG, "no house ads: the list from " + _serverJson + " is unreadable: " + error);
    co_return;
  }
  vb::Log::Info(HOUSE_TAG, "house-ad list read: " + std::to_string(_serverAds->serverAds.size()) + " ads");
  HouseAdCache cache(vb::FileLocations::Join(vb::FileLocations::userDir(), AD_FOLDER));
  if (!cache.Prepare()) co_return;
  std::set<std::string> validNames;
  for (const std::shared_ptr<ServerAd>& ad : _serverAds->serverAds) {
    if (ad->appId != _thisAppId && !ad->bannerUrl.empty()) {
      co_await LoadHouseAdPicture(cache, ad->bannerUrl, ad->bannerTexture, validNames);
      if (ad->bannerTexture) _devBannerAds.push_back(ad);
    }
    if (!ad->fullscreenUrl.empty()) {
      co_await LoadHouseAdPicture(cache, ad->fullscreenUrl, ad->fullscreenTexture, validNames);
      if (ad->fullscreenTexture) _devFullscreenAds.push_back(ad);
    }
  }
  vb::WaitUntil allWritten([&cache] { return !cache.IsWriting(); });
  if (cache.IsWriting()) co_await allWritten;
  cache.RemoveAllBut(validNames);
  vb::Log::Info(HOUSE_TAG, "house ads ready: " + std::to_string(_devBannerAds.size()) + " banners, " +
                               std::to_string(_devFullscreenAds.size()) + " full-screen");
}

vb::Sequence AdManager::LoadHouseAdPicture(HouseAdCache& cache, std::string address, std::shared_ptr<vb::Texture2D>& picture,
                                           std::set<std::string>& validNames) {
  const std::optional<std::string> name = HouseAdCache::FileNameOf(address);
  if (!name) {
    vb::Log::Warning(HOUSE_TAG, "house-ad picture refused: no plain file name to cache it under: " + address);
    co_return;
  }
  if (!PictureAddressAllowed(_serverJson, address)) {
    vb::Log::Warning(HOUSE_TAG, "house-ad picture refused: a list from the web may only name pictures on the web: " + address);
    co_return;
  }
  // Two ads may share a picture file: the second reads what the first is still writing once it is there.
  const std::string fileName = *name;
  vb::WaitUntil written([&cache, fileName] { return !cache.IsWriting(fileName); });
  if (cache.IsWriting(fileName)) co_await written;
  const bool cached = cache.Has(*name);
  // The cache path goes as a plain path, which the request turns into a properly escaped file:// address.
  const std::string source = cached ? cache.PathOf(*name) : address;
  std::shared_ptr<vb::WebRequest> request = vb::WebRequest::GetPicture(source, HouseAdOptions(8u << 20));
  co_await request->Wait();
  if (!request->error().empty() || !request->texture()) {
    vb::Log::Warning(HOUSE_TAG, "house-ad picture " + source + " did not load: " + request->error());
    co_return;
  }
  if (!cached) cache.WriteInBackground(*name, request->bytes());
  vb::Log::Info(HOUSE_TAG,
                std::string(cached ? "house-ad picture from the cache: " : "house-ad picture downloaded and cached: ") + *name);
  picture = request->texture();
  validNames.insert(*name);
}
