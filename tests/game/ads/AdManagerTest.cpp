#include "game/ads/AdManager.h"

#include "engine/core/Log.h"
#include "game/shell/Game.h"
#include "tests/engine/services/RunFrames.h"
#include "tests/engine/services/TestPictures.h"
#include "tests/game/ads/AdsTestRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using vb::test::AdsTestRig;

class AdManagerTest : public ::testing::Test {
protected:
  /// Seconds from the rig's clock to the next interstitial.
  long long SecondsToNextAd(const AdManager& ads) const {
    return std::chrono::duration_cast<std::chrono::seconds>(ads._nextAdTime - rig.now).count();
  }
  /// Publishes a remote-settings document and waits until it has arrived.
  void PublishSettings(const std::string& document) {
    const std::string path = rig.folder.File("settings.json");
    ASSERT_TRUE(vb::test::WriteFile(path, document));
    rig.settings.Fetch(path, 5);
    ASSERT_TRUE(vb::test::RunFramesUntil(rig.world, [&] { return !rig.settings.isFetching(); }));
  }

  AdsTestRig rig;
};

TEST(AdManagerContract, TheRewardedCallbackFollowsItsContract) {
  struct Row {
    const char* name;
    std::function<void(AdsTestRig&, AdManager&)> before; ///< brings the ad manager to the case
    std::function<void(AdsTestRig&)> after;              ///< what happens once the advert was asked for
    int callsAtOnce;                                     ///< Finished calls before ShowRewardedAd returns
    int callsInTheEnd;
  };
  const auto loaded = [](AdsTestRig& rig, AdManager&) { rig.Run(1.6); };
  const std::vector<Row> rows = {
      {"no-ads", [](AdsTestRig&, AdManager& ads) { ads.SetNoAds(); }, [](AdsTestRig& rig) { rig.Run(11); }, 1, 1},
      {"available", loaded,
       [](AdsTestRig& rig) {
         rig.Run(10.1);
         rig.network.CloseFullScreen();
         rig.Run(0.1);
       },
       0, 1},
      {"not loaded yet", [](AdsTestRig&, AdManager&) {}, [](AdsTestRig& rig) { rig.Run(12); }, 0, 0},
      {"closed early", loaded,
       [](AdsTestRig& rig) {
         rig.Run(3);
         rig.network.CloseFullScreen();
         rig.Run(10);
       },
       0, 0},
      {"failed to show",
       [](AdsTestRig& rig, AdManager&) {
         rig.network.settings().showFailureRate = 1;
         rig.Run(1.6);
       },
       [](AdsTestRig& rig) { rig.Run(11); }, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    AdsTestRig caseRig;
    AdManager& ads = caseRig.MakeAdManager();
    row.before(caseRig, ads);
    std::vector<AdResult> results;
    ads.ShowRewardedAd([&](AdResult result) { results.push_back(result); });
    EXPECT_EQ(static_cast<int>(results.size()), row.callsAtOnce);
    row.after(caseRig);
    EXPECT_EQ(results, std::vector<AdResult>(static_cast<size_t>(row.callsInTheEnd), AdResult::Finished));
    EXPECT_FALSE(ads.isRewardedAdShowing());
  }
}

TEST_F(AdManagerTest, ARewardedAdvertClosedEarlyIsReplacedByAFreshOne) {
  AdManager& ads = rig.MakeAdManager();
  rig.Run(1.6);
  ASSERT_TRUE(ads.isRewardedAdAvailable());
  const auto first = ads._rewarded;
  vb::LogCapture capture;
  ads.ShowRewardedAd([](AdResult) {});
  rig.Run(0.1);
  EXPECT_TRUE(ads.isRewardedAdShowing());
  EXPECT_FALSE(ads.isRewardedAdAvailable());
  rig.network.CloseFullScreen();
  rig.Run(0.1);
  EXPECT_FALSE(ads.isRewardedAdShowing());
  EXPECT_NE(ads._rewarded, first);
  rig.Run(1.6);
  EXPECT_TRUE(ads.isRewardedAdAvailable());
  std::vector<std::string> lines;
  for (const auto& line : capture.lines())
    if (line.tag == "AdManager") lines.push_back(line.message);
  EXPECT_EQ(lines, (std::vector<std::string>{"HandleRewardedAdOpening event received", "HandleRewardedAdClosed event received",
                                             "HandleRewardedAdLoaded event received"}));
}

TEST_F(AdManagerTest, EveryEventHandlerWritesItsLine) {
  vb::LogCapture capture;
  rig.network.settings().fillRate = 0;
  rig.network.settings().noFillMessage = "nothing to show";
  AdManager& ads = rig.MakeAdManager();
  rig.Run(1.6);
  EXPECT_TRUE(capture.Contains("HandleRewardedAdFailedToLoad event received with message: nothing to show"));
  EXPECT_TRUE(capture.Contains("HandleInterstitialFailedToLoad event received with message: nothing to show"));
  rig.Run(5);
  EXPECT_FALSE(ads.isInterstitialAdAvailable()) << "a failed load is not retried";

  rig.network.settings().fillRate = 1;
  ads.RequestRewarded();
  ads.RequestInterstitial();
  rig.Run(1.6);
  ads.ShowInterstitialAd();
  rig.Run(5.1);
  rig.network.CloseFullScreen();
  rig.Run(0.1);
  ads.ShowRewardedAd([](AdResult) {});
  rig.Run(10.1);
  rig.network.CloseFullScreen();
  rig.Run(1.7);
  rig.network.settings().showFailureRate = 1;
  rig.network.settings().showFailureMessage = "display busy";
  ads.ShowRewardedAd([](AdResult) {});
  rig.Run(0.1);
  for (const char* line :
       {"HandleRewardedAdLoaded event received", "HandleInterstitialLoaded event received",
        "HandleRewardedAdClosed event received", "HandleRewardedAdFailedToShow event received with message: display busy",
        "HandleInterstitialOpened event received", "HandleInterstitialClosed event received",
        "HandleRewardedAdOpening event received", "HandleRewardedAdRewarded event received for 1 coins"})
    EXPECT_TRUE(capture.Contains(line)) << line;
}

TEST_F(AdManagerTest, InterstitialsArePacedOnTheUtcClock) {
  AdManager& ads = rig.MakeAdManager();
  EXPECT_EQ(ads._interstitialAdId, vb::AdNetwork::TEST_INTERSTITIAL_UNIT);
  rig.Run(1.6);
  ASSERT_TRUE(ads.isInterstitialAdAvailable());
  rig.Advance(399s);
  EXPECT_FALSE(ads.isTimeForInterstitial()) << "a fresh install waits 400 s";
  rig.Advance(1s);
  EXPECT_TRUE(ads.isTimeForInterstitial());

  std::vector<long long> waits;
  for (int shown = 0; shown < 12; ++shown) {
    ads.ShowInterstitialAd();
    waits.push_back(SecondsToNextAd(ads));
    rig.Run(5.1);
    rig.network.CloseFullScreen();
    rig.Run(1.7);
  }
  for (long long wait : waits) {
    EXPECT_GE(wait, 120);
    EXPECT_LE(wait, 400);
  }
  EXPECT_NE(*std::min_element(waits.begin(), waits.end()), *std::max_element(waits.begin(), waits.end()));

  const vb::UtcTime before = ads._nextAdTime;
  ads._interstitial->Destroy();
  ads.ShowInterstitialAd();
  EXPECT_EQ(ads._nextAdTime, before) << "an interstitial that is not loaded leaves the schedule alone";
}

TEST_F(AdManagerTest, RemoteSettingsAreReadAtStartAndAgainOnEveryUpdate) {
  PublishSettings(R"({"NextAdSecsMin": 30, "NextAdSecsMax": 90})");
  AdManager& ads = rig.MakeAdManager();
  EXPECT_EQ(ads._nextAdSecsMin, 30);
  EXPECT_EQ(ads._nextAdSecsMax, 90);
  rig.Advance(1000s);
  EXPECT_TRUE(ads.isTimeForInterstitial());
  PublishSettings(R"({"NextAdSecsMax": 600})");
  EXPECT_EQ(ads._nextAdSecsMin, 30) << "an absent key keeps the current value";
  EXPECT_EQ(SecondsToNextAd(ads), 600) << "an update pushes the next interstitial out";
  rig.Advance(600s);
  EXPECT_TRUE(ads.isTimeForInterstitial());
  PublishSettings(R"({"ShowInterstitials": false})");
  rig.Advance(100000s);
  EXPECT_FALSE(ads.isTimeForInterstitial());
}

TEST_F(AdManagerTest, TheNoAdsStateStopsInterstitialsAndIsStored) {
  AdManager& ads = rig.MakeAdManager();
  rig.Run(1.6);
  rig.Advance(500s);
  ASSERT_TRUE(ads.isTimeForInterstitial());
  ads.SetNoAds();
  EXPECT_TRUE(ads.noAds());
  EXPECT_FALSE(ads.isTimeForInterstitial());
  EXPECT_FALSE(ads.isInterstitialAdAvailable());
  EXPECT_EQ(vb::Prefs::GetInt(AdManager::NO_ADS), 1);
  vb::PreferenceStore reopened;
  ASSERT_TRUE(reopened.Open(rig.folder.File("prefs.db")));
  EXPECT_EQ(reopened.GetInt(AdManager::NO_ADS, 0), 1) << "saved at once";
}

TEST(AdManagerStart, WithoutAdsNoFullScreenAdvertIsEverRequested) {
  struct Row {
    const char* name;
    bool storedNoAds;
    bool disableAdsDebug;
  };
  for (const Row& row : {Row{"NOADS 1", true, false}, Row{"debug switch", false, true}}) {
    SCOPED_TRACE(row.name);
    AdsTestRig caseRig;
    if (row.storedNoAds) vb::Prefs::SetInt(AdManager::NO_ADS, 1);
    AdManager& ads = caseRig.MakeAdManager([&](AdManager& fresh) { fresh._disableAdsDebug = row.disableAdsDebug; });
    caseRig.Run(2);
    EXPECT_TRUE(ads.noAds());
    EXPECT_FALSE(ads.isRewardedAdAvailable());
    EXPECT_FALSE(ads._rewarded);
    EXPECT_FALSE(ads._interstitial);
    EXPECT_FALSE(caseRig.network.isInitialized());
    EXPECT_EQ(ads._nextAdTime, vb::UtcTime::min());
    EXPECT_EQ(vb::Prefs::HasKey(AdManager::NO_ADS), row.storedNoAds) << "the debug switch stores nothing";
    ads.ShowNewBannerAd();
    caseRig.Run(1.6);
    EXPECT_EQ(caseRig.network.screen().bannerShown, !row.disableAdsDebug) << "no-ads still shows banners";
  }
}

TEST_F(AdManagerTest, HidingTheBannerBeforeAnyExistsDoesNothing) {
  AdManager& ads = rig.MakeAdManager();
  vb::LogCapture capture;
  ads.HideBannerAd();
  EXPECT_TRUE(capture.lines().empty());
  ads.ShowNewBannerAd();
  rig.Run(1.6);
  EXPECT_TRUE(rig.network.screen().bannerShown);
  ads.HideBannerAd();
  rig.Run(0.1);
  EXPECT_FALSE(rig.network.screen().bannerShown);
  EXPECT_TRUE(capture.Contains("ShowNewBannerAd()"));
  EXPECT_TRUE(capture.Contains("HideBannerAd()"));
}

TEST_F(AdManagerTest, RequestsCarryTheFixedTestDevicesThenTheContentsOwn) {
  AdManager& ads = rig.MakeAdManager([](AdManager& fresh) {
    fresh._testDevices = {"my-phone"};
    fresh._useTestAds = false;
  });
  const std::vector<std::string>& devices = ads._rewarded->request().testDevices;
  ASSERT_EQ(devices.size(), 7u);
  EXPECT_EQ(devices.back(), "my-phone");
  EXPECT_EQ(ads._rewardedAdId, ads._rewardedAdId_android);
  EXPECT_EQ(ads._bannerAdId, ads._bannerAdId_android);
}

TEST_F(AdManagerTest, RewardsFromAdvertsAreReportedToAnalytics) {
  AdManager& ads = rig.MakeAdManager();
  vb::LogCapture capture;
  ads.LogAnalyticsRewardFromAd("Champ_x2", 1);
  EXPECT_TRUE(capture.Contains("REWARD_FROM_AD"));
  EXPECT_TRUE(capture.Contains("Champ_x2"));
}

TEST_F(AdManagerTest, TheRegistryFindsTheAdManagerOrAddsOneToTheGameEntity) {
  AdManager& added = Tovi::Game::adManager();
  EXPECT_EQ(&added.entity(), &Tovi::Game::instance().entity());
  EXPECT_EQ(&Tovi::Game::adManager(), &added);
}

} // namespace
