#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/services/AdBanner.h"
#include "engine/services/AdInterstitial.h"
#include "engine/services/AdNetworkSettings.h"
#include "engine/services/AdRewarded.h"
#include "engine/services/AdScreen.h"

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace vb {

class AdPresenter;

/// The simulated ad network: adverts load after a delay (or fail to), full-screen ones show with a
/// countdown and a close button, and every event is handed to the main thread in the input phase of the
/// frame after its cause. Time is the world's unscaled clock, so a headless run plays out the same.
/// Becomes the running network while it lives; register it with the world after the input system.
class AdNetwork final : public EngineSystem {
public:
  /// How the network behaves.
  using Settings = AdNetworkSettings;

  /// The network's test units: they always serve test adverts.
  static constexpr const char* TEST_BANNER_UNIT = "test-unit/banner";
  static constexpr const char* TEST_INTERSTITIAL_UNIT = "test-unit/interstitial";
  static constexpr const char* TEST_REWARDED_UNIT = "test-unit/rewarded";

  /// Becomes the running network; the previous one comes back when this one goes.
  explicit AdNetwork(Settings settings = {});
  /// Takes its adverts off the screen; their handles stay valid and raise nothing more.
  ~AdNetwork() override;
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  /// The running network, or null.
  static AdNetwork* current();

  /// The behaviour settings.
  Settings& settings() { return _settings; }
  /// Where adverts are drawn (null: nowhere; the network still runs). Not owned.
  void SetPresenter(AdPresenter* presenter);

  /// The option to pause the app while a full-screen advert shows (only phones act on it).
  void SetPauseAppWhileFullScreen(bool pause) { _pauseWhileFullScreen = pause; }
  bool pausesAppWhileFullScreen() const { return _pauseWhileFullScreen; }
  /// Initialises the network; `onComplete` is called in the next input phase.
  void Initialize(std::function<void()> onComplete);
  /// True once Initialize was called.
  bool isInitialized() const { return _initialized; }

  /// A new rewarded advert for a unit (not loaded yet).
  std::shared_ptr<AdRewarded> CreateRewardedAd(std::string unitId);
  /// A new interstitial for a unit (not loaded yet).
  std::shared_ptr<AdInterstitial> CreateInterstitialAd(std::string unitId);
  /// A new banner for a unit, of a size and at a place (not loaded, not shown yet).
  std::shared_ptr<AdBanner> CreateBannerView(std::string unitId, AdSize size, AdPosition position);

  /// What is on screen now.
  const AdScreen& screen() const { return _screen; }
  /// Closes the full-screen advert if closing is allowed now; true when it closed.
  bool CloseFullScreen();

  /// Ends loads that are due, runs the countdowns, raises the events waiting, then presents the screen.
  void PollInput() override;

private:
  friend class AdHandle;
  friend class AdFullScreen;

  template <class T, class... Args>
  std::shared_ptr<T> Make(Args&&... args);
  void StartLoad(AdHandle& ad);
  void StartShow(AdFullScreen& ad);
  void Forget(AdHandle& ad);
  /// Queues an event of `ad` for the next input phase; it is dropped if the advert is gone by then.
  template <class T>
  void Post(T& ad, std::function<void(T&)> event);
  bool Chance(double rate);
  double now() const;
  void FinishLoads();
  void RunFullScreen();
  void Close(AdFullScreen& ad);
  void RaiseEvents();
  void UpdateScreen();
  AdFullScreen* showing() const;

  Settings _settings;
  std::mt19937 _random;
  AdPresenter* _presenter = nullptr;
  bool _initialized = false;
  bool _pauseWhileFullScreen = false;
  std::vector<std::weak_ptr<AdHandle>> _ads;
  std::vector<std::weak_ptr<AdHandle>> _adsWalked; ///< FinishLoads' copy of _ads, kept so a frame allocates nothing
  std::weak_ptr<AdFullScreen> _showing;
  std::vector<std::function<void()>> _events;
  AdScreen _screen;
  AdNetwork* _previous = nullptr;
};

} // namespace vb
