#include "engine/services/AdNetwork.h"

#include "engine/core/World.h"
#include "engine/services/AdPresenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vb {
namespace {

/// Every event of one advert, in order, as short texts.
struct EventLog {
  std::vector<std::string> events;

  void Watch(AdHandle& ad) {
    (void)ad.onAdLoaded.Add([this] { events.push_back("loaded"); });
    (void)ad.onAdFailedToLoad.Add([this](const std::string& message) { events.push_back("failed to load: " + message); });
  }
  void Watch(AdFullScreen& ad) {
    Watch(static_cast<AdHandle&>(ad));
    (void)ad.onAdOpening.Add([this] { events.push_back("opening"); });
    (void)ad.onAdClosed.Add([this] { events.push_back("closed"); });
  }
  void Watch(AdRewarded& ad) {
    Watch(static_cast<AdFullScreen&>(ad));
    (void)ad.onAdFailedToShow.Add([this](const std::string& message) { events.push_back("failed to show: " + message); });
    (void)ad.onUserEarnedReward.Add([this](const std::string& type, double amount) {
      events.push_back("reward " + std::to_string(static_cast<int>(amount)) + " " + type);
    });
  }
};

/// Remembers the last screen it was given.
struct LastScreen : AdPresenter {
  AdScreen shown;
  int presented = 0;
  void Present(const AdScreen& screen) override {
    shown = screen;
    ++presented;
  }
};

class AdNetworkTest : public ::testing::Test {
protected:
  AdNetworkTest() { world.AddSystem(network); }
  ~AdNetworkTest() override { world.RemoveSystem(network); }

  /// Runs frames of 0.05 s until `seconds` more have passed on the world's clock.
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds / STEP + 0.5);
    for (int i = 0; i < frames; ++i) world.RunFrame(STEP);
  }
  /// A loaded advert of a kind, its events watched from the start.
  template <class T>
  std::shared_ptr<T> Loaded(std::shared_ptr<T> ad) {
    log.Watch(*ad);
    ad->LoadAd(AdRequest().AddTestDevice("device-1"));
    Run(network.settings().loadDelaySeconds + STEP);
    log.events.clear();
    return ad;
  }

  static constexpr double STEP = 0.05;
  World world;
  AdNetwork network;
  EventLog log;
};

TEST_F(AdNetworkTest, AdvertsLoadAfterTheDelayWithTheirEventInALaterFrame) {
  EXPECT_EQ(AdNetwork::current(), &network);
  auto ad = network.CreateRewardedAd(AdNetwork::TEST_REWARDED_UNIT);
  log.Watch(*ad);
  ad->LoadAd(AdRequest().AddTestDevice("a").AddTestDevice("b"));
  EXPECT_EQ(ad->request().testDevices, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(ad->unitId(), AdNetwork::TEST_REWARDED_UNIT);
  Run(1.45);
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_TRUE(log.events.empty());
  Run(0.1);
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(log.events, (std::vector<std::string>{"loaded"}));
}

TEST_F(AdNetworkTest, TheFillRateDecidesWhichLoadsGetAnAdvert) {
  struct Row {
    double fillRate;
    int minLoaded, maxLoaded; ///< of 40 loads
  };
  for (const Row& row : {Row{0, 0, 0}, Row{1, 40, 40}, Row{0.5, 10, 30}}) {
    SCOPED_TRACE(row.fillRate);
    network.settings().fillRate = row.fillRate;
    std::vector<std::shared_ptr<AdInterstitial>> ads;
    EventLog events;
    for (int i = 0; i < 40; ++i) {
      ads.push_back(network.CreateInterstitialAd(AdNetwork::TEST_INTERSTITIAL_UNIT));
      events.Watch(*ads.back());
      ads.back()->LoadAd({});
    }
    Run(1.6);
    int loaded = 0;
    for (const auto& ad : ads) loaded += ad->IsLoaded() ? 1 : 0;
    EXPECT_GE(loaded, row.minLoaded);
    EXPECT_LE(loaded, row.maxLoaded);
    ASSERT_EQ(events.events.size(), 40u);
    const long failures =
        std::count(events.events.begin(), events.events.end(), "failed to load: " + network.settings().noFillMessage);
    EXPECT_EQ(failures, 40 - loaded);
  }
}

TEST_F(AdNetworkTest, ARewardedAdvertGrantsItsRewardWhenItsCountdownEnds) {
  LastScreen presenter;
  network.SetPresenter(&presenter);
  auto ad = Loaded(network.CreateRewardedAd(AdNetwork::TEST_REWARDED_UNIT));
  ad->Show();
  EXPECT_FALSE(ad->IsLoaded());
  Run(STEP);
  EXPECT_EQ(log.events, (std::vector<std::string>{"opening"}));
  EXPECT_EQ(presenter.shown.fullScreen, AdScreen::FullScreen::Rewarded);
  EXPECT_TRUE(presenter.shown.canClose) << "a rewarded advert can be closed from the start";
  Run(9.8);
  EXPECT_FALSE(presenter.shown.rewardEarned);
  EXPECT_NEAR(presenter.shown.secondsLeft, 0.15, 0.06);
  Run(0.2);
  EXPECT_TRUE(presenter.shown.rewardEarned);
  EXPECT_EQ(log.events, (std::vector<std::string>{"opening", "reward 1 coins"}));
  ASSERT_TRUE(presenter.requestClose);
  presenter.requestClose();
  Run(STEP);
  EXPECT_EQ(log.events, (std::vector<std::string>{"opening", "reward 1 coins", "closed"}));
  EXPECT_EQ(presenter.shown.fullScreen, AdScreen::FullScreen::None);
  network.SetPresenter(nullptr);
  EXPECT_FALSE(presenter.requestClose);
}

TEST_F(AdNetworkTest, ClosingIsAllowedFromTheStartForRewardedAndAfterTheCountdownForInterstitials) {
  struct Row {
    AdFormat format;
    double closeAt;
    bool closes;
    std::vector<std::string> events;
  };
  const std::vector<Row> rows = {
      {AdFormat::Rewarded, 3, true, {"opening", "closed"}},
      {AdFormat::Interstitial, 3, false, {"opening"}},
      {AdFormat::Interstitial, 5.1, true, {"opening", "closed"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.closeAt);
    log.events.clear();
    std::shared_ptr<AdFullScreen> ad;
    if (row.format == AdFormat::Rewarded)
      ad = Loaded(network.CreateRewardedAd("unit"));
    else
      ad = Loaded(network.CreateInterstitialAd("unit"));
    ad->Show();
    Run(row.closeAt);
    EXPECT_EQ(network.screen().canClose, row.closes);
    EXPECT_EQ(network.CloseFullScreen(), row.closes);
    Run(STEP);
    EXPECT_EQ(log.events, row.events);
    ad->Destroy();
    EXPECT_EQ(network.screen().fullScreen, AdScreen::FullScreen::None) << "a destroyed advert leaves the screen";
  }
}

TEST_F(AdNetworkTest, WithoutAPlayerFullScreenAdvertsCloseThemselvesAtTheirEnd) {
  network.settings().closesItself = true;
  auto interstitial = Loaded(network.CreateInterstitialAd("unit"));
  auto rewarded = Loaded(network.CreateRewardedAd("unit"));
  interstitial->Show();
  Run(5.1);
  rewarded->Show();
  Run(10.1);
  EXPECT_EQ(log.events, (std::vector<std::string>{"opening", "closed", "opening", "reward 1 coins", "closed"}));
}

TEST_F(AdNetworkTest, AShowThatFailsIsReportedAndShowsNothing) {
  auto first = Loaded(network.CreateRewardedAd("unit"));
  auto second = Loaded(network.CreateRewardedAd("unit"));
  first->Show();
  second->Show();
  Run(STEP);
  EXPECT_EQ(log.events, (std::vector<std::string>{"opening", "failed to show: Another advert is already showing"}));
  EXPECT_TRUE(second->IsLoaded()) << "the refused advert can be shown later";
  EXPECT_TRUE(network.CloseFullScreen());
  Run(STEP);

  log.events.clear();
  network.settings().showFailureRate = 1;
  auto third = Loaded(network.CreateRewardedAd("unit"));
  third->Show();
  Run(STEP);
  EXPECT_EQ(log.events, (std::vector<std::string>{"failed to show: " + network.settings().showFailureMessage}));
  EXPECT_EQ(network.screen().fullScreen, AdScreen::FullScreen::None);
}

TEST_F(AdNetworkTest, ADestroyedOrDroppedAdvertRaisesNothingMore) {
  auto ad = network.CreateInterstitialAd("unit");
  log.Watch(*ad);
  ad->LoadAd({});
  ad->Destroy();
  ad->LoadAd({});
  auto dropped = network.CreateRewardedAd("unit");
  dropped->LoadAd({});
  dropped.reset();
  Run(2);
  EXPECT_TRUE(log.events.empty());
  EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(AdNetworkTest, TheNewestShownBannerHoldsTheStripUntilItIsHidden) {
  auto older = Loaded(network.CreateBannerView("older", AdSize::Banner, AdPosition::Top));
  older->Show();
  auto newer = network.CreateBannerView("newer", AdSize::Banner, AdPosition::Bottom);
  newer->Show();
  newer->LoadAd({});
  Run(STEP);
  EXPECT_EQ(network.screen().bannerUnit, "older") << "a banner shows once it has loaded";
  EXPECT_TRUE(network.screen().bannerAtTop);
  Run(1.5);
  EXPECT_EQ(network.screen().bannerUnit, "newer");
  EXPECT_FALSE(network.screen().bannerAtTop);
  newer->Hide();
  older->Destroy();
  Run(STEP);
  EXPECT_FALSE(network.screen().bannerShown);
}

} // namespace
} // namespace vb
