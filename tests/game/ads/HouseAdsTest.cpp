/*
 * Runs the ad manager's house-ad download against a local HTTP server and checks which ads it
 * keeps, which pictures it requests and what is left in its cache folder. Each test serves a JSON
 * list, starts a manager through RunHouseAds and waits for the log line that ends the download.
 * Server hit counts and the cache folder persist between runs within one test, so starting a
 * second manager stands for the game's next launch. A last test checks the rule that turns picture
 * addresses into file names without any server.
 */
#include "engine/core/Log.h"
#include "game/ads/AdManager.h"
#include "game/ads/HouseAdCache.h"
#include "tests/engine/services/LoopbackServer.h"
#include "tests/engine/services/RunFrames.h"
#include "tests/engine/services/TestPictures.h"
#include "tests/game/ads/AdsTestRig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using vb::test::AdsTestRig;

/// One ad of a served list: its app and the paths (on the test server) of its two pictures.
struct Listed {
  int appId;
  std::string banner;     ///< empty: no banner
  std::string fullscreen; ///< empty: no full-screen picture
};

std::string Bytes(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Names of all entries, links included. Errors go to `error` and are not thrown, so a folder that
// does not exist gives an empty set, the same as an empty one.
std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    names.insert(entry->path().filename().string());
  return names;
}

// A file that cannot be opened reads as an empty string.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class HouseAdsTest : public ::testing::Test {
protected:
  // The PNG is 8 pixels wide and the JPEG 16, so a decoded width tells which of them an ad holds.
  HouseAdsTest() {
    const auto png = Bytes(vb::test::MakePng(8, 4, vb::test::RedOverBlue(4)));
    const auto jpeg = Bytes(vb::test::MakeJpeg(16, 8, vb::test::RedOverBlue(8)));
    for (const char* name : {"a_banner.png", "a_full.png", "b_banner.png", "good.png"})
      server.Serve(std::string("/pics/") + name, {.body = png, .contentType = "image/png"});
    server.Serve("/pics/b_full.jpg", {.body = jpeg, .contentType = "image/jpeg"});
  }

  /// Serves the list at /gameads/ads.json, as the maker's server does: UTF-8 after a byte-order mark.
  void ServeList(const std::vector<Listed>& ads) {
    nlohmann::json list = {{"serverAds", nlohmann::json::array()}};
    for (const Listed& ad : ads)
      list["serverAds"].push_back({{"appId", ad.appId},
                                   {"name", "Other game"},
                                   {"ios", "id1"},
                                   {"android", "com.other"},
                                   {"bannerUrl", ad.banner.empty() ? "" : server.Url(ad.banner)},
                                   {"fullscreenUrl", ad.fullscreen.empty() ? "" : server.Url(ad.fullscreen)}});
    // The three leading bytes are the UTF-8 byte-order mark, which the reader has to skip before
    // parsing.
    ServeBody("\xEF\xBB\xBF" + list.dump());
  }
  // Serves any body as the list, for tests that need one ServeList would not produce. The address
  // is the same for both, so the newest body is the one the next run gets.
  void ServeBody(std::string body, int status = 200) {
    server.Serve("/gameads/ads.json", {.status = status, .body = std::move(body), .contentType = "application/json"});
  }
  /// A new ad manager with house ads on, run until its download has ended.
  AdManager& RunHouseAds() {
    // Starts before the manager exists so no message is missed, and is new for each call so an
    // earlier run's closing message cannot end this wait.
    vb::LogCapture capture;
    AdManager& ads = rig.MakeAdManager([&](AdManager& fresh) {
      fresh._enableDeveloperAds = true;
      fresh._serverJson = server.Url("/gameads/ads.json");
    });
    // A download ends with either of these messages, and waiting for both kinds lets the same
    // helper serve lists that work and lists that fail.
    EXPECT_TRUE(vb::test::RunFramesUntil(
        rig.world, [&] { return capture.Contains("house ads ready") || capture.Contains("no house ads"); }));
    logged = capture.lines();
    return ads;
  }
  bool Logged(std::string_view text) const {
    return std::any_of(logged.begin(), logged.end(),
                       [&](const vb::LogCapture::Line& line) { return line.message.find(text) != std::string::npos; });
  }
  // The rig makes its temporary folder the user folder, so the cache appears below it.
  std::string cacheFolder() const { return rig.folder.File("ADS"); }
  // Total requests for the pictures over all runs so far; compare it with an expected running
  // total.
  int pictureHits() const {
    int hits = 0;
    for (const char* name : {"a_banner.png", "a_full.png", "b_banner.png", "b_full.jpg", "good.png"})
      hits += server.hits(std::string("/pics/") + name);
    return hits;
  }

  AdsTestRig rig;
  vb::test::LoopbackServer server;
  std::vector<vb::LogCapture::Line> logged;
};

TEST_F(HouseAdsTest, PicturesAreDownloadedOnceThenReadFromTheCacheUntilTheListDropsThem) {
  ServeList({{2, "/pics/a_banner.png", "/pics/a_full.png"}, {3, "/pics/b_banner.png", "/pics/b_full.jpg"}});
  AdManager& first = RunHouseAds();
  EXPECT_EQ(first._devBannerAds.size(), 2u);
  ASSERT_EQ(first._devFullscreenAds.size(), 2u);
  // Width 16 identifies the JPEG, so the second ad's picture was decoded in the other format too.
  EXPECT_EQ(first._devFullscreenAds[1]->fullscreenTexture->width, 16);
  EXPECT_EQ(pictureHits(), 4);
  EXPECT_EQ(FilesIn(cacheFolder()), (std::set<std::string>{"a_banner.png", "a_full.png", "b_banner.png", "b_full.jpg"}));

  AdManager& second = RunHouseAds();
  EXPECT_EQ(second._devBannerAds.size(), 2u);
  EXPECT_EQ(second._devFullscreenAds.size(), 2u);
  EXPECT_EQ(pictureHits(), 4) << "the second run reads all four from the cache";
  EXPECT_EQ(server.hits("/gameads/ads.json"), 2);
  ASSERT_TRUE(second.randomDeloperBannerAd());
  // Every served ad has this name, so the check holds whichever one the random choice returns.
  EXPECT_EQ(second.randomDeloperBannerAd()->name, "Other game");

  ServeList({{2, "/pics/a_banner.png", "/pics/a_full.png"}});
  RunHouseAds();
  EXPECT_EQ(FilesIn(cacheFolder()), (std::set<std::string>{"a_banner.png", "a_full.png"})) << "the dropped ad's files go";

  // A file that no list has ever named. A valid list with no ads clears the folder completely,
  // unlike an unusable list, which leaves it alone.
  ASSERT_TRUE(vb::test::WriteFile(cacheFolder() + "/stray.bin", std::string("x")));
  ServeList({});
  AdManager& empty = RunHouseAds();
  EXPECT_TRUE(FilesIn(cacheFolder()).empty());
  EXPECT_FALSE(empty.randomDeloperBannerAd());
  EXPECT_FALSE(empty.randomDeveloperFullscreenAd());
}

TEST_F(HouseAdsTest, ACachedPictureThatDoesNotDecodeIsDroppedAndFetchedAgainNextRun) {
  fs::create_directories(cacheFolder());
  ASSERT_TRUE(vb::test::WriteFile(cacheFolder() + "/a_full.png", std::string("not a picture")));
  ServeList({{2, "", "/pics/a_full.png"}});
  // The first run finds the broken file in the cache and so requests nothing; it only drops the
  // file. The second run has to download it, which makes the single hit counted below.
  EXPECT_TRUE(RunHouseAds()._devFullscreenAds.empty());
  EXPECT_TRUE(FilesIn(cacheFolder()).empty());
  EXPECT_EQ(RunHouseAds()._devFullscreenAds.size(), 1u);
  EXPECT_EQ(server.hits("/pics/a_full.png"), 1);
}

TEST_F(HouseAdsTest, AdsThatShareAPictureShareOneDownloadAndOneFile) {
  ServeList({{2, "", "/pics/a_full.png"}, {3, "/pics/a_banner.png", "/pics/a_full.png"}});
  AdManager& ads = RunHouseAds();
  EXPECT_EQ(ads._devFullscreenAds.size(), 2u);
  EXPECT_EQ(server.hits("/pics/a_full.png"), 1);
  EXPECT_EQ(FilesIn(cacheFolder()), (std::set<std::string>{"a_banner.png", "a_full.png"}));
}

TEST_F(HouseAdsTest, AdsOfThisGameGetNoBannerButKeepTheirFullScreenPicture) {
  ServeList({{1, "/pics/a_banner.png", "/pics/a_full.png"}, {1, "/pics/b_banner.png", "/pics/b_full.jpg"}});
  AdManager& ads = RunHouseAds();
  EXPECT_TRUE(ads._devBannerAds.empty());
  EXPECT_EQ(ads._devFullscreenAds.size(), 2u);
  // The banners are not even requested, so the ads are filtered before downloading and not after.
  EXPECT_EQ(server.hits("/pics/a_banner.png") + server.hits("/pics/b_banner.png"), 0);
}

TEST_F(HouseAdsTest, AListThatCannotBeUsedLeavesNoHouseAdsAndTheCacheAlone) {
  struct Row {
    const char* name;
    std::string body;
    int status;
    const char* logged;
  };
  // Forty nested arrays form valid JSON, so only the depth can make this list unreadable.
  const std::string deep = "\xEF\xBB\xBF{\"serverAds\":" + std::string(40, '[') + std::string(40, ']') + "}";
  // 300 << 10 is 307,200 spaces of padding in otherwise valid JSON, so only the size can stop it.
  const std::string large = "\xEF\xBB\xBF{\"serverAds\":[], \"pad\":\"" + std::string(300u << 10, ' ') + "\"}";
  // Each row pairs a body and status with the log text that names its failure. The 503 row carries
  // a valid empty list on purpose: if the status were ignored, that list would clear the cache and
  // the file check below would fail.
  const std::vector<Row> rows = {
      {"an error page", "<html>Service unavailable</html>", 200, "holds no \"serverAds\""},
      {"an error status", "\xEF\xBB\xBF{\"serverAds\":[]}", 503, "did not load"},
      {"not JSON", "\xEF\xBB\xBF{\"serverAds\": [", 200, "unreadable"},
      {"too deep", deep, 200, "unreadable"},
      {"too large", large, 200, "did not load"},
      {"not an array", "\xEF\xBB\xBF{\"serverAds\": {\"appId\": 2}}", 200, "unreadable"},
      {"a member of the wrong type", "\xEF\xBB\xBF{\"serverAds\": [{\"appId\": \"two\"}]}", 200, "unreadable"},
  };
  fs::create_directories(cacheFolder());
  // Planted once before the loop, so it has to survive every row. Its content is not a picture,
  // but no run gets as far as decoding it.
  ASSERT_TRUE(vb::test::WriteFile(cacheFolder() + "/a_banner.png", std::string("old")));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ServeBody(row.body, row.status);
    AdManager& ads = RunHouseAds();
    EXPECT_TRUE(Logged(row.logged));
    EXPECT_TRUE(ads._devBannerAds.empty());
    EXPECT_TRUE(ads._devFullscreenAds.empty());
    EXPECT_EQ(FilesIn(cacheFolder()), std::set<std::string>{"a_banner.png"});
  }
}

TEST_F(HouseAdsTest, HostilePictureAddressesChangeNothingOutsideTheCache) {
  const std::string outside = rig.folder.File("outside.png");
  ASSERT_TRUE(vb::test::WriteFile(outside, std::string("keep me")));
  fs::create_directories(cacheFolder());
  // Writing through this link would overwrite outside.png, so the picture has to replace the link
  // itself.
  fs::create_symlink(outside, cacheFolder() + "/good.png");  // a planted link where a picture will be cached
  fs::create_symlink(outside, cacheFolder() + "/stray.png"); // a link no ad uses
  const std::string prefsBefore = ReadText(rig.folder.File("prefs.db"));
  const std::set<std::string> userFilesBefore = FilesIn(rig.folder.path());

  // In order: an escaped path upwards, an escaped slash, no last segment, a name of 304 bytes, an
  // escaped "..", and an escape that is not hexadecimal.
  const std::vector<std::string> hostile = {
      "/pics/..%2F..%2Fprefs.db", "/pics/a%2Fb.png", "/pics/", "/pics/" + std::string(300, 'x') + ".png", "/pics/%2e%2e",
      "/pics/bad%zz.png"};
  std::vector<Listed> list;
  for (const std::string& path : hostile) list.push_back({2, path, ""});
  list.push_back({2, "/pics/good.png", ""});
  ServeList(list);
  AdManager& ads = RunHouseAds();

  ASSERT_EQ(ads._devBannerAds.size(), 1u) << "only the ad with a plain picture name is kept";
  EXPECT_EQ(ads._devBannerAds[0]->bannerUrl, server.Url("/pics/good.png"));
  EXPECT_EQ(ReadText(outside), "keep me") << "the planted link was replaced, not written through";
  // symlink_status looks at the entry itself and does not follow links, so this holds only if the
  // link is gone and a real file has taken its place.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(cacheFolder() + "/good.png")));
  EXPECT_EQ(FilesIn(cacheFolder()), std::set<std::string>{"good.png"}) << "the stray link goes, its target stays";
  EXPECT_EQ(ReadText(rig.folder.File("prefs.db")), prefsBefore);
  EXPECT_EQ(FilesIn(rig.folder.path()), userFilesBefore);
  // No request was made for a refused address, so the name is checked before the download starts.
  for (const std::string& path : hostile) EXPECT_EQ(server.hits(path), 0) << path;
  EXPECT_TRUE(Logged("house-ad picture refused"));
}

TEST_F(HouseAdsTest, TheLongestPlainNameIsCachedToo) {
  // The four bytes of ".png" are taken off the filler, so the whole name is exactly MAX_NAME_BYTES
  // long.
  const std::string longest = std::string(HouseAdCache::MAX_NAME_BYTES - 4, 'l') + ".png";
  server.Serve("/pics/" + longest,
               {.body = Bytes(vb::test::MakePng(8, 4, vb::test::RedOverBlue(4))), .contentType = "image/png"});
  ServeList({{2, "/pics/" + longest, ""}});
  EXPECT_EQ(RunHouseAds()._devBannerAds.size(), 1u);
  EXPECT_EQ(FilesIn(cacheFolder()), std::set<std::string>{longest});
}

TEST_F(HouseAdsTest, ACacheFolderThatIsALinkIsLeftAlone) {
  const std::string elsewhere = rig.folder.File("elsewhere");
  fs::create_directories(elsewhere);
  ASSERT_TRUE(vb::test::WriteFile(elsewhere + "/keep.txt", std::string("mine")));
  fs::create_directory_symlink(elsewhere, cacheFolder());
  ServeList({{2, "/pics/a_banner.png", ""}});
  // Waits for its own message here, because RunHouseAds stops on different ones.
  vb::LogCapture capture;
  AdManager& ads = rig.MakeAdManager([&](AdManager& fresh) {
    fresh._enableDeveloperAds = true;
    fresh._serverJson = server.Url("/gameads/ads.json");
  });
  ASSERT_TRUE(vb::test::RunFramesUntil(rig.world, [&] { return capture.Contains("is a link"); }));
  // Twenty more frames give any download or clean-up that had started time to show, so the checks
  // below do not pass merely by looking too early.
  rig.Run(1);
  EXPECT_TRUE(ads._devBannerAds.empty());
  EXPECT_EQ(FilesIn(elsewhere), std::set<std::string>{"keep.txt"});
  EXPECT_EQ(server.hits("/pics/a_banner.png"), 0);
}

TEST_F(HouseAdsTest, AListOnTheWebCannotPointAtLocalFiles) {
  const std::string local = rig.folder.File("local.png");
  // A real picture, so a failure to decode cannot be the reason its banner is missing.
  ASSERT_TRUE(vb::test::WriteFile(local, vb::test::MakePng(4, 4, vb::test::RedOverBlue(4))));
  nlohmann::json list = {
      {"serverAds", {{{"appId", 2}, {"bannerUrl", "file://" + local}, {"fullscreenUrl", server.Url("/pics/a_full.png")}}}}};
  // Sent through ServeBody because ServeList would put the server's address before the file path
  // and add a byte-order mark.
  ServeBody(list.dump());
  AdManager& ads = RunHouseAds();
  EXPECT_TRUE(ads._devBannerAds.empty());
  EXPECT_EQ(ads._devFullscreenAds.size(), 1u) << "a list without a byte-order mark is read as it is";
}

TEST(HouseAdCacheNames, OnlyPlainLastSegmentsBecomeFileNames) {
  struct Row {
    const char* address;
    const char* name; ///< null: refused
  };
  const std::string longName = "http://h/" + std::string(256, 'a');
  const std::string longestName = "http://h/" + std::string(255, 'a');
  // The query and fragment are cut off and escapes decoded before the name is judged: "ad%2Dx.png"
  // becomes "ad-x.png" and passes, while "my%20ad.png" contains a space and is refused. Other
  // refused rows decode to a slash, a backslash, a null byte or non-ASCII letters, or end in the
  // middle of an escape.
  for (const Row& row : {Row{"http://h/x/banner_1.png", "banner_1.png"}, Row{"https://h/a-b.C.jpg?v=2#top", "a-b.C.jpg"},
                         Row{"http://h/my%20ad.png", nullptr}, Row{"http://h/ad%2Dx.png", "ad-x.png"},
                         Row{"http://h/x/", nullptr}, Row{"http://h/..", nullptr}, Row{"http://h/.", nullptr},
                         Row{"http://h/%2E%2E", nullptr}, Row{"http://h/a%2Fb.png", nullptr}, Row{"http://h/a%5Cb.png", nullptr},
                         Row{"http://h/a%00.png", nullptr}, Row{"http://h/a%2", nullptr}, Row{"http://h/caf%C3%A9.png", nullptr},
                         Row{longName.c_str(), nullptr}, Row{longestName.c_str(), longestName.c_str() + 9}}) {
    SCOPED_TRACE(row.address);
    const std::optional<std::string> name = HouseAdCache::FileNameOf(row.address);
    if (row.name) {
      ASSERT_TRUE(name);
      EXPECT_EQ(*name, row.name);
    } else {
      EXPECT_FALSE(name);
    }
  }
}

} // namespace
