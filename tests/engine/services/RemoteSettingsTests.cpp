#include "engine/services/RemoteSettings.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/WebRequestSystem.h"
#include "tests/engine/services/LoopbackServer.h"
#include "tests/engine/services/RunFrames.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/engine/services/TestPictures.h"

#include <gtest/gtest.h>

namespace vb {
namespace {

const char* const GOOD_DOCUMENT = R"({"GameLength": 120, "ShowInterstitials": false, "NextAdSecsMin": 30})";

class RemoteSettingsTest : public ::testing::Test {
protected:
  RemoteSettingsTest() { world.AddSystem(web); }
  ~RemoteSettingsTest() override { world.RemoveSystem(web); }

  // Fetches and runs frames until the fetch has ended.
  void FetchAndWait(const std::string& address) {
    settings.Fetch(address, 5);
    ASSERT_TRUE(test::RunFramesUntil(world, [&] { return !settings.isFetching(); }));
  }

  void ExpectGoodDocument() {
    EXPECT_EQ(settings.GetInt("GameLength", 90), 120);
    EXPECT_FALSE(settings.GetBool("ShowInterstitials", true));
    EXPECT_EQ(settings.GetInt("NextAdSecsMin", 120), 30);
    EXPECT_EQ(settings.GetInt("NextAdSecsMax", 400), 400);
  }

  test::TempFolder folder;
  test::LoopbackServer server;
  World world;
  WebRequestSystem web;
  RemoteSettings settings;
};

TEST_F(RemoteSettingsTest, WithoutAnAddressEveryDefaultHolds) {
  LogCapture capture;
  settings.Fetch("");
  EXPECT_FALSE(settings.isFetching());
  EXPECT_EQ(settings.GetInt("GameLength", 90), 90);
  EXPECT_TRUE(settings.GetBool("ShowInterstitials", true));
  EXPECT_FALSE(settings.HasKey("GameLength"));
  EXPECT_TRUE(capture.Contains("no address"));
}

TEST_F(RemoteSettingsTest, ArriveFromAFileOrTheServerWithoutBlockingAndNotify) {
  const std::string path = folder.File("settings.json");
  ASSERT_TRUE(test::WriteFile(path, std::string(GOOD_DOCUMENT)));
  server.Serve("/settings.json", {.body = GOOD_DOCUMENT, .contentType = "application/json"});

  for (const std::string& address : {path, "file://" + path, server.Url("/settings.json")}) {
    SCOPED_TRACE(address);
    RemoteSettings fresh;
    int updates = 0;
    const int listener = fresh.onUpdated.Add([&] { ++updates; });
    fresh.Fetch(address, 5);
    EXPECT_EQ(fresh.GetInt("GameLength", 90), 90) << "the defaults hold until the document arrives";
    ASSERT_TRUE(test::RunFramesUntil(world, [&] { return !fresh.isFetching(); }));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(fresh.GetInt("GameLength", 90), 120);
    EXPECT_FALSE(fresh.GetBool("ShowInterstitials", true));
    fresh.onUpdated.Remove(listener);
  }
}

TEST_F(RemoteSettingsTest, ABadDocumentOrAFailedFetchKeepsTheSettings) {
  const std::string good = folder.File("good.json");
  ASSERT_TRUE(test::WriteFile(good, std::string(GOOD_DOCUMENT)));
  struct Row {
    const char* name;
    std::string document; ///< served at /<name>; empty: nothing is served there (404)
    const char* logged;
  };
  const Row rows[] = {
      {"not-json", "GameLength = 120", "malformed settings"},
      {"truncated", R"({"GameLength": 1)", "malformed settings"},
      {"array", "[1, 2, 3]", "not a JSON object"},
      {"deep", std::string(100000, '[') + std::string(100000, ']'), "nests deeper than"},
      {"huge", R"({"pad": ")" + std::string(300u << 10, 'x') + R"("})", "cannot fetch"},
      {"absent", "", "HTTP status 404"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = std::string("/") + row.name;
    if (!row.document.empty()) server.Serve(path, {.body = row.document});
    FetchAndWait(good);
    int updates = 0;
    const int listener = settings.onUpdated.Add([&] { ++updates; });
    LogCapture capture;
    FetchAndWait(server.Url(path));
    EXPECT_TRUE(capture.Contains(row.logged));
    EXPECT_EQ(updates, 0);
    ExpectGoodDocument();
    settings.onUpdated.Remove(listener);
  }
}

TEST_F(RemoteSettingsTest, ValuesOfAnotherTypeOrRangeGiveTheDefault) {
  const std::string path = folder.File("types.json");
  ASSERT_TRUE(test::WriteFile(path, std::string(R"({"neg": -5, "max": 2147483647, "big": 3000000000, "small": -3000000000,
      "half": 1.5, "text": "7", "yes": true, "nothing": null, "nested": {"GameLength": 1}})")));
  FetchAndWait(path);
  struct IntRow {
    const char* key;
    int expected;
  };
  for (const IntRow& row : std::initializer_list<IntRow>{{"neg", -5},
                                                         {"max", 2147483647},
                                                         {"big", 11},
                                                         {"small", 11},
                                                         {"half", 11},
                                                         {"text", 11},
                                                         {"yes", 11},
                                                         {"nothing", 11},
                                                         {"nested", 11},
                                                         {"GameLength", 11}}) {
    EXPECT_EQ(settings.GetInt(row.key, 11), row.expected) << row.key;
  }
  EXPECT_TRUE(settings.GetBool("yes", false));
  EXPECT_TRUE(settings.GetBool("neg", true));
  EXPECT_FALSE(settings.GetBool("text", false));
}

TEST_F(RemoteSettingsTest, ANewFetchReplacesOneStillRunning) {
  server.Serve("/slow", {.body = R"({"GameLength": 1})", .delaySeconds = 30});
  const std::string path = folder.File("settings.json");
  ASSERT_TRUE(test::WriteFile(path, std::string(GOOD_DOCUMENT)));
  int updates = 0;
  const int listener = settings.onUpdated.Add([&] { ++updates; });
  settings.Fetch(server.Url("/slow"), 60);
  FetchAndWait(path);
  EXPECT_EQ(updates, 1);
  ExpectGoodDocument();
  settings.onUpdated.Remove(listener);
}

TEST(RemoteSettingsServiceTest, CurrentIsTheInstalledOneElseABuiltInOneWithDefaults) {
  RemoteSettings& builtIn = RemoteSettings::current();
  EXPECT_EQ(builtIn.GetInt("GameLength", 90), 90);
  {
    RemoteSettings installed;
    EXPECT_EQ(RemoteSettings::Install(&installed), nullptr);
    EXPECT_EQ(&RemoteSettings::current(), &installed);
  }
  EXPECT_EQ(&RemoteSettings::current(), &builtIn) << "a destroyed service uninstalls itself";
}

} // namespace
} // namespace vb
