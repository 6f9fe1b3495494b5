#include "engine/services/Analytics.h"

#include "engine/core/Log.h"
#include "engine/services/AttributionSdk.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/FileLocations.h"
#include "engine/services/SafeJson.h"
#include "engine/services/SocialSdk.h"
#include "tests/engine/services/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vb {
namespace {

using namespace std::chrono;

// A user folder of its own, a fixed clock and fresh SDKs for each test.
class AnalyticsTest : public ::testing::Test {
protected:
  AnalyticsTest() {
    FileLocations::SetUserDir(folder.path());
    DeviceInfo::SetClock([] { return sys_days(2024y / May / 1) + 10h + 250ms; }, 2h);
    SocialSdk::Install(&social);
    AttributionSdk::Install(&attribution);
  }
  ~AnalyticsTest() override {
    DeviceInfo::ResetClock();
    FileLocations::SetUserDir("");
  }

  // Every line of analytics.jsonl, parsed.
  std::vector<nlohmann::json> Lines() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(AnalyticsLog::path());
    for (std::string line; std::getline(in, line);) {
      std::string error;
      std::optional<nlohmann::json> parsed = SafeJson::Parse(line, error);
      EXPECT_TRUE(parsed.has_value()) << error << " in " << line;
      if (parsed) lines.push_back(*parsed);
    }
    return lines;
  }

  test::TempFolder folder;
  SocialSdk social;
  AttributionSdk attribution;
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLineInTheUserFolderAndInTheLog) {
  LogCapture capture;
  Analytics::GameStart();
  Analytics::GameOver({{"won", true}});
  Analytics::AdOffer(true, {{"placement", "reward"}});
  Analytics::CustomEvent("REWARD_FROM_AD", {{"coins", 250}});
  SocialSdk::current().Init();
  SocialSdk::current().ActivateApp();
  SocialSdk::current().LogAppEvent("Round_Won", 1.5f, {{"car", "Scout"}, {"ratio", 0.25}});
  AttributionSdk::current().SetAppId("com.example.game");
  AttributionSdk::current().Start("dev-key", "AttributionReceiver");

  struct Row {
    const char* service;
    const char* event;
    nlohmann::json value;
    nlohmann::json params;
  };
  const Row rows[] = {
      {"Analytics", "game_start", nullptr, nlohmann::json::object()},
      {"Analytics", "game_over", nullptr, {{"won", true}}},
      {"Analytics", "ad_offer", nullptr, {{"placement", "reward"}, {"rewarded", true}}},
      {"Analytics", "REWARD_FROM_AD", nullptr, {{"coins", 250}}},
      {"SocialSdk", "initialize", nullptr, nlohmann::json::object()},
      {"SocialSdk", "activate_app", nullptr, nlohmann::json::object()},
      {"SocialSdk", "Round_Won", 1.5, {{"car", "Scout"}, {"ratio", 0.25}}},
      {"AttributionSdk", "start", nullptr, {{"appId", "com.example.game"}, {"callbackReceiver", "AttributionReceiver"}}},
  };
  const std::vector<nlohmann::json> lines = Lines();
  ASSERT_EQ(lines.size(), std::size(rows));
  for (size_t i = 0; i < lines.size(); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.event);
    EXPECT_EQ(lines[i]["time"], "2024-05-01T10:00:00.250Z");
    EXPECT_EQ(lines[i]["service"], row.service);
    EXPECT_EQ(lines[i]["event"], row.event);
    EXPECT_EQ(lines[i]["value"], row.value);
    EXPECT_EQ(lines[i]["params"], row.params);
    EXPECT_TRUE(capture.Contains(std::string("\"event\":\"") + row.event + "\""));
  }
  EXPECT_FALSE(capture.Contains("dev-key")) << "the developer key stays out of the log";
}

TEST_F(AnalyticsTest, TheSocialSdkReportsOnlyOnceInitialisedAndInitialisesOnce) {
  LogCapture capture;
  SocialSdk::current().ActivateApp();
  SocialSdk::current().LogAppEvent("Round_Started");
  EXPECT_TRUE(capture.Contains("ActivateApp before Init is ignored"));
  EXPECT_TRUE(Lines().empty());

  int completions = 0;
  SocialSdk::current().Init([&] { ++completions; });
  SocialSdk::current().Init([&] { ++completions; });
  EXPECT_TRUE(SocialSdk::current().isInitialized());
  EXPECT_EQ(completions, 2);
  SocialSdk::current().LogAppEvent("Round_Started");
  const std::vector<nlohmann::json> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "initialize");
  EXPECT_EQ(lines[1]["event"], "Round_Started");
}

TEST_F(AnalyticsTest, TheAttributionSdkStartsOnceAndNeverWithoutAKey) {
  LogCapture capture;
  AttributionSdk& sdk = AttributionSdk::current();
  sdk.Start("", "AttributionReceiver");
  EXPECT_FALSE(sdk.isStarted());
  EXPECT_TRUE(capture.Contains("without a developer key"));

  sdk.SetDevKey("key-1");
  sdk.Start("key-1", "AttributionReceiver");
  sdk.Start("key-2", "Other");
  EXPECT_TRUE(sdk.isStarted());
  EXPECT_EQ(sdk.devKey(), "key-1");
  EXPECT_EQ(sdk.callbackReceiver(), "AttributionReceiver");
  EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(AnalyticsTest, TextsThatAreNotUtf8StillMakeAValidLine) {
  Analytics::CustomEvent("Car_Upgrade", {{"name", std::string("Ca\xFFr")}});
  const std::vector<nlohmann::json> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["params"]["name"], "Ca\xEF\xBF\xBDr");
}

} // namespace
} // namespace vb
