#include "engine/services/AdNetwork.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/AdPresenter.h"

#include <algorithm>

namespace vb {
namespace {

AdNetwork* g_running = nullptr;

} // namespace

AdNetwork::AdNetwork(Settings settings) : _settings(std::move(settings)), _random(_settings.seed), _previous(g_running) {
  g_running = this;
}

AdNetwork::~AdNetwork() {
  SetPresenter(nullptr);
  for (const std::weak_ptr<AdHandle>& weak : _ads)
    if (std::shared_ptr<AdHandle> ad = weak.lock()) ad->_network = nullptr;
  if (g_running == this) g_running = _previous;
}

AdNetwork* AdNetwork::current() { return g_running; }

void AdNetwork::SetPresenter(AdPresenter* presenter) {
  if (_presenter) {
    _presenter->Present({});
    _presenter->requestClose = nullptr;
  }
  _presenter = presenter;
  if (_presenter) _presenter->requestClose = [this] { CloseFullScreen(); };
}

void AdNetwork::Initialize(std::function<void()> onComplete) {
  _initialized = true;
  if (onComplete) _events.push_back(std::move(onComplete));
}

template <class T, class... Args>
std::shared_ptr<T> AdNetwork::Make(Args&&... args) {
  auto ad = std::make_shared<T>(*this, std::forward<Args>(args)...);
  std::erase_if(_ads, [](const std::weak_ptr<AdHandle>& weak) { return weak.expired(); });
  _ads.push_back(ad);
  return ad;
}

std::shared_ptr<AdRewarded> AdNetwork::CreateRewardedAd(std::string unitId) { return Make<AdRewarded>(std::move(unitId)); }

std::shared_ptr<AdInterstitial> AdNetwork::CreateInterstitialAd(std::string unitId) {
  return Make<AdInterstitial>(std::move(unitId));
}

std::shared_ptr<AdBanner> AdNetwork::CreateBannerView(std::string unitId, AdSize size, AdPosition position) {
  return Make<AdBanner>(std::move(unitId), size, position);
}

template <class T>
void AdNetwork::Post(T& ad, std::function<void(T&)> event) {
  std::weak_ptr<AdHandle> weak = ad.weak_from_this();
  _events.push_back([weak, event = std::move(event)] {
    std::shared_ptr<AdHandle> alive = weak.lock();
    if (alive && alive->state() != AdHandle::State::Destroyed) event(static_cast<T&>(*alive));
  });
}

bool AdNetwork::Chance(double rate) {
  if (rate >= 1) return true;
  if (rate <= 0) return false;
  return std::uniform_real_distribution<double>(0, 1)(_random) < rate;
}

double AdNetwork::now() const { return World::Exists() ? Time::realtimeAsDouble() : 0; }

void AdNetwork::StartLoad(AdHandle& ad) {
  ad._state = AdHandle::State::Loading;
  ad._loadsAt = now() + _settings.loadDelaySeconds;
}

void AdNetwork::StartShow(AdFullScreen& ad) {
  if (showing()) {
    // This advert stays loaded and can be shown once the other one has gone.
    Post<AdFullScreen>(ad, [](AdFullScreen& refused) { refused.RaiseFailedToShow("Another advert is already showing"); });
    return;
  }
  if (!Chance(1 - _settings.showFailureRate)) {
    ad._state = AdHandle::State::Used;
    Post<AdFullScreen>(ad, [message = _settings.showFailureMessage](AdFullScreen& shown) { shown.RaiseFailedToShow(message); });
    return;
  }
  ad._state = AdHandle::State::Showing;
  ad._shownAt = now();
  ad._rewarded = false;
  _showing = std::static_pointer_cast<AdFullScreen>(ad.shared_from_this());
  Post<AdFullScreen>(ad, [](AdFullScreen& shown) { shown.onAdOpening.Invoke(); });
  UpdateScreen();
}

void AdNetwork::Forget(AdHandle& ad) {
  std::erase_if(_ads, [&ad](const std::weak_ptr<AdHandle>& weak) {
    std::shared_ptr<AdHandle> alive = weak.lock();
    return !alive || alive.get() == &ad;
  });
  if (showing() == &ad) _showing.reset();
  UpdateScreen();
}

AdFullScreen* AdNetwork::showing() const {
  std::shared_ptr<AdFullScreen> ad = _showing.lock();
  return ad && ad->state() == AdHandle::State::Showing ? ad.get() : nullptr;
}

void AdNetwork::PollInput() {
  FinishLoads();
  RunFullScreen();
  RaiseEvents();
  UpdateScreen();
  if (_presenter) _presenter->Present(_screen);
}

void AdNetwork::FinishLoads() {
  const double time = now();
  // A copy: handlers run later, but a handle may still be dropped while we walk.
  _adsWalked.assign(_ads.begin(), _ads.end());
  for (const std::weak_ptr<AdHandle>& weak : _adsWalked) {
    std::shared_ptr<AdHandle> ad = weak.lock();
    if (!ad || ad->_state != AdHandle::State::Loading || time < ad->_loadsAt) continue;
    if (Chance(_settings.fillRate)) {
      ad->_state = AdHandle::State::Loaded;
      Post<AdHandle>(*ad, [](AdHandle& loaded) { loaded.onAdLoaded.Invoke(); });
    } else {
      ad->_state = AdHandle::State::Failed;
      Post<AdHandle>(*ad, [message = _settings.noFillMessage](AdHandle& failed) { failed.onAdFailedToLoad.Invoke(message); });
    }
  }
}

void AdNetwork::RunFullScreen() {
  AdFullScreen* ad = showing();
  if (!ad) return;
  const double elapsed = now() - ad->_shownAt;
  if (ad->format() == AdFormat::Rewarded) {
    if (!ad->_rewarded && elapsed >= _settings.rewardedSeconds) {
      ad->_rewarded = true;
      Post<AdFullScreen>(*ad, [type = _settings.rewardType, amount = _settings.rewardAmount](AdFullScreen& watched) {
        watched.RaiseEarnedReward(type, amount);
      });
    }
    if (_settings.closesItself && ad->_rewarded) Close(*ad);
  } else if (_settings.closesItself && elapsed >= _settings.interstitialSeconds) {
    Close(*ad);
  }
}

bool AdNetwork::CloseFullScreen() {
  AdFullScreen* ad = showing();
  if (!ad) return false;
  const bool closable = ad->format() == AdFormat::Rewarded || now() - ad->_shownAt >= _settings.interstitialSeconds;
  if (!closable) return false;
  Close(*ad);
  UpdateScreen();
  return true;
}

void AdNetwork::Close(AdFullScreen& ad) {
  ad._state = AdHandle::State::Used;
  _showing.reset();
  Post<AdFullScreen>(ad, [](AdFullScreen& closed) { closed.onAdClosed.Invoke(); });
}

void AdNetwork::RaiseEvents() {
  // Handlers may load or show adverts; what they cause waits for the next input phase.
  std::vector<std::function<void()>> events = std::exchange(_events, {});
  for (const std::function<void()>& event : events) event();
}

void AdNetwork::UpdateScreen() {
  AdScreen screen;
  if (const AdFullScreen* ad = showing()) {
    const bool rewarded = ad->format() == AdFormat::Rewarded;
    const double elapsed = now() - ad->_shownAt;
    screen.fullScreen = rewarded ? AdScreen::FullScreen::Rewarded : AdScreen::FullScreen::Interstitial;
    screen.fullScreenUnit = ad->unitId();
    screen.totalSeconds = rewarded ? _settings.rewardedSeconds : _settings.interstitialSeconds;
    screen.secondsLeft = std::max(0.0, screen.totalSeconds - elapsed);
    screen.canClose = rewarded || screen.secondsLeft <= 0;
    screen.rewardEarned = ad->_rewarded;
    screen.rewardType = _settings.rewardType;
    screen.rewardAmount = _settings.rewardAmount;
  }
  // The newest banner on show wins the strip.
  for (auto weak = _ads.rbegin(); weak != _ads.rend(); ++weak) {
    std::shared_ptr<AdHandle> ad = weak->lock();
    if (!ad || ad->format() != AdFormat::Banner || !ad->IsLoaded()) continue;
    const auto& banner = static_cast<const AdBanner&>(*ad);
    if (!banner.isVisible()) continue;
    screen.bannerShown = true;
    screen.bannerAtTop = banner.position() == AdPosition::Top;
    screen.bannerUnit = banner.unitId();
    break;
  }
  _screen = std::move(screen);
}

} // namespace vb
