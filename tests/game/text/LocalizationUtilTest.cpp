#include "game/text/LocalizationUtil.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "tests/game/text/TextTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

namespace Tovi {
namespace {

using test::RunUntil;
using test::ScopedLocale;
using test::TextTestEnv;
using test::TextWorld;

// Waits for the service's table (the first one asked for creates the service).
void WaitReady(vb::World& world) {
  ASSERT_TRUE(RunUntil(world, [] { return LocalizationUtil::isReady(); }));
}

std::string Items(std::initializer_list<std::pair<const char*, const char*>> entries) {
  std::string text = R"({"items":[)";
  for (const auto& [key, value] : entries) text += std::string(R"({"key":")") + key + R"(","value":")" + value + R"("},)";
  if (entries.size() > 0) text.pop_back();
  return text + "]}";
}

struct ChoiceRow {
  const char* stored; // null: nothing stored under "LANG"
  const char* systemLocale;
  const char* loadedFile;
  const char* storedAfter;
  const char* ready;   // the text of "READY" in the loaded language
  bool warned = false; // the stored choice names no language, and a warning says so
};

TEST(LocalizationUtil, ChoosesStoresAndLoadsTheLanguage) {
  const ChoiceRow rows[] = {
      ChoiceRow{nullptr, "de_DE.UTF-8", "German.json", "GE", "BEREIT"},
      ChoiceRow{nullptr, "ja_JP.UTF-8", "English.json", "EN", "READY"},
      ChoiceRow{nullptr, nullptr, "English.json", "EN", "READY"},
      ChoiceRow{nullptr, "fr_FR.UTF-8", "French.json", "FR", "PRÊT"},
      ChoiceRow{nullptr, "tr_TR.UTF-8", "Turkish.json", "TU", "HAZIR"},
      ChoiceRow{nullptr, "pt_BR.UTF-8", "Portuguese.json", "PO", "PRONTO"},
      ChoiceRow{nullptr, "it_IT.UTF-8", "Italian.json", "IT", "PRONTI"},
      ChoiceRow{nullptr, "es_ES.UTF-8", "Spanish.json", "SP", "LISTO"},
      ChoiceRow{"sp", "de_DE.UTF-8", "Spanish.json", "SP", "LISTO"}, // lower case names the same language
      ChoiceRow{"Tu", nullptr, "Turkish.json", "TU", "HAZIR"},
      ChoiceRow{"GE", "fr_FR.UTF-8", "German.json", "GE", "BEREIT"},            // the stored choice beats the system
      ChoiceRow{"Klingon", "de_DE.UTF-8", "English.json", "EN", "READY", true}, // no language name: English
      ChoiceRow{"", "de_DE.UTF-8", "German.json", "GE", "BEREIT", true},        // an empty one: the system's
  };
  for (const ChoiceRow& row : rows) {
    SCOPED_TRACE(std::string(row.stored ? row.stored : "nothing") + " stored, system " +
                 (row.systemLocale ? row.systemLocale : "unset"));
    ScopedLocale locale(row.systemLocale);
    TextTestEnv env;
    if (row.stored) env.store().SetString(LocalizationUtil::LANGUAGE_KEY, row.stored);
    TextWorld world;
    vb::LogCapture log;
    WaitReady(world);
    EXPECT_TRUE(log.Contains(std::string("Loading language: ") + row.loadedFile));
    EXPECT_TRUE(log.Contains("Data loaded, dictionary contains: "));
    EXPECT_EQ(env.SavedString(LocalizationUtil::LANGUAGE_KEY), row.storedAfter);
    EXPECT_EQ(LocalizationUtil::GetString("READY"), row.ready);
    EXPECT_EQ(log.Contains("names no language"), row.warned);
  }
}

TEST(LocalizationUtil, OneServiceSurvivesSceneLoadsAndServesLookups) {
  ScopedLocale locale("en_GB.UTF-8");
  TextTestEnv env;
  TextWorld world;
  world.scenes().Register("Boot", [](vb::Scene&) {});
  world.scenes().Register("Game", [](vb::Scene&) {});
  LocalizationUtil& service = LocalizationUtil::instance();
  EXPECT_EQ(service.entity().name(), "LocalizationManager");
  EXPECT_FALSE(LocalizationUtil::isReady());
  EXPECT_EQ(LocalizationUtil::GetString("GO"), "GO"); // not loaded yet: the key
  EXPECT_EQ(LocalizationUtil::GetString("GO", "Go on"), "Go on");
  WaitReady(world);
  world.scenes().LoadSceneAsync("Game");
  world.RunFrame(0.02);
  ASSERT_EQ(&LocalizationUtil::instance(), &service);
  EXPECT_EQ(vb::World::Current().FindAll<LocalizationUtil>().size(), 1u);

  const std::tuple<const char*, std::optional<const char*>, const char*> lookups[] = {
      {"GO", std::nullopt, "GO!"},
      {"GO", "ignored", "GO!"},
      {"FREE\nGIFT!", std::nullopt, "FREE\nGIFT!"},
      {"Daliy gift is still locked.", std::nullopt, "Your daily gift is still locked."},
      {"NO_SUCH_KEY", std::nullopt, "NO_SUCH_KEY"},
      {"NO_SUCH_KEY", "Fallback", "Fallback"},
      {"go", std::nullopt, "go"}, // keys match case-sensitively
  };
  for (const auto& [key, defaultText, expected] : lookups)
    EXPECT_EQ(LocalizationUtil::GetString(key, defaultText), expected) << key;
}

TEST(LocalizationUtil, FormatsParametersIntoTheLookedUpText) {
  ScopedLocale locale("en_US.UTF-8");
  TextTestEnv env("");
  env.WriteData("English.json", Items({{"NUM_OWNED", "{0}/{1} CARDS"}, {"BRACES", "{{{0}}}"}, {"PADDED", "{0,4}|"}}));
  TextWorld world;
  WaitReady(world);
  EXPECT_EQ(LocalizationUtil::GetStringWithParams("NUM_OWNED", {"3", "10"}), "3/10 CARDS");
  EXPECT_EQ(LocalizationUtil::GetStringWithParams("BRACES", {"x"}), "{x}");
  EXPECT_EQ(LocalizationUtil::GetStringWithParams("PADDED", {"7"}), "   7|");
  EXPECT_EQ(LocalizationUtil::GetStringWithParams("LEVEL {0}", {"2"}), "LEVEL 2"); // a missing key formats itself
  EXPECT_EQ(LocalizationUtil::GetStringWithParamsAndDefault("MISSING", "{1} then {0}", {"a", "b"}), "b then a");
  EXPECT_EQ(LocalizationUtil::GetStringWithParamsAndDefault("NUM_OWNED", "unused", {"1", "2"}), "1/2 CARDS");
}

TEST(LocalizationUtil, RandomStringPicksOneOfTheNumberedVariants) {
  ScopedLocale locale("en_US.UTF-8");
  TextTestEnv env("");
  env.WriteData("English.json",
                Items({{"CHEER_0", "Nice!"}, {"CHEER_1", "Great {0}!"}, {"CHEER_2", "Wow!"}, {"CHEER_3", "never"}}));
  TextWorld world;
  WaitReady(world);
  vb::Random::InitState(7);
  std::set<std::string> seen;
  for (int draw = 0; draw < 200; ++draw) seen.insert(LocalizationUtil::GetRandomStringWithParams("CHEER", 3, {"shot"}));
  EXPECT_EQ(seen, (std::set<std::string>{"Nice!", "Great shot!", "Wow!"}));
  std::set<std::string> missing;
  for (int draw = 0; draw < 100; ++draw) missing.insert(LocalizationUtil::GetRandomString("NONE", 2));
  EXPECT_EQ(missing, (std::set<std::string>{"NONE_0", "NONE_1"}));
  EXPECT_EQ(LocalizationUtil::GetRandomString("CHEER", 1), "Nice!");
}

struct FallbackRow {
  const char* what;
  std::optional<std::string> german;  // none: no file
  std::optional<std::string> english; // none: no file
  const char* go;                     // the text of "GO" afterwards
  const char* logged;
};

TEST(LocalizationUtil, AFailedFileFallsBackToEnglishThenToKeys) {
  const std::string english = Items({{"GO", "GO!"}});
  const FallbackRow rows[] = {
      {"missing German", std::nullopt, english, "GO!", "Language file German.json not loaded"},
      {"invalid German", "{\"items\": [", english, "GO!", "falling back to English.json"},
      {"German without items", R"({"list":[]})", english, "GO!", "no \"items\" array"},
      {"German surrounded by blank lines", "\n\n" + Items({{"GO", "LOS!"}}) + "\n\n", english, "LOS!",
       "Data loaded, dictionary contains: 1 entries"},
      {"both missing", std::nullopt, std::nullopt, "GO", "texts show their keys"},
      {"both invalid", "[", "]", "GO", "Language file English.json not loaded"},
  };
  for (const FallbackRow& row : rows) {
    SCOPED_TRACE(row.what);
    ScopedLocale locale(nullptr);
    TextTestEnv env("");
    env.store().SetString(LocalizationUtil::LANGUAGE_KEY, "GE");
    if (row.german) env.WriteData("German.json", *row.german);
    if (row.english) env.WriteData("English.json", *row.english);
    TextWorld world;
    vb::LogCapture log;
    WaitReady(world);
    EXPECT_EQ(LocalizationUtil::GetString("GO"), row.go);
    EXPECT_TRUE(log.Contains(row.logged));
    EXPECT_EQ(env.SavedString(LocalizationUtil::LANGUAGE_KEY), "GE"); // the choice stays for the next start
  }
}

TEST(LocalizationUtil, RepeatedKeyKeepsItsFirstText) {
  ScopedLocale locale(nullptr);
  TextTestEnv env("");
  env.WriteData("English.json", Items({{"GO", "first"}, {"GO", "second"}, {"READY", "R"}}));
  TextWorld world;
  vb::LogCapture log;
  WaitReady(world);
  EXPECT_EQ(LocalizationUtil::GetString("GO"), "first");
  EXPECT_EQ(LocalizationUtil::instance().entryCount(), 2u);
  EXPECT_TRUE(log.Contains("repeated key \"GO\""));
}

// A language change empties the table, stays ready, and restarts only one frame after the new file
// filled the table.
TEST(LocalizationUtil, LanguageChangeRestartsOnlyAfterTheNewFileLoaded) {
  ScopedLocale locale("en_US.UTF-8");
  TextTestEnv env;
  TextWorld world;
  WaitReady(world);
  struct Frame {
    bool ready;
    std::string go;
    int restarts;
  };
  std::vector<Frame> frames;
  int restarts = 0;
  LocalizationUtil::SetRestartGame([&] { ++restarts; });
  LocalizationUtil::instance().SetLanguage(Lang::GE, true);
  EXPECT_EQ(env.SavedString(LocalizationUtil::LANGUAGE_KEY), "GE");
  EXPECT_EQ(LocalizationUtil::GetString("GO"), "GO"); // emptied at once
  RunUntil(world, [&] {
    frames.push_back({LocalizationUtil::isReady(), LocalizationUtil::GetString("GO"), restarts});
    return restarts > 0;
  });
  LocalizationUtil::SetRestartGame({});
  ASSERT_EQ(restarts, 1);
  ASSERT_GE(frames.size(), 3u);
  for (const Frame& frame : frames) EXPECT_TRUE(frame.ready);
  const auto filled = std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return f.go == "LOS!"; });
  ASSERT_NE(filled, frames.end());
  ASSERT_NE(filled + 1, frames.end());
  EXPECT_TRUE(std::all_of(frames.begin(), filled, [](const Frame& f) { return f.go == "GO" && f.restarts == 0; }));
  EXPECT_EQ(filled->restarts, 0);       // the frame the table filled in
  EXPECT_EQ((filled + 1)->restarts, 1); // and the restart one frame later
  EXPECT_EQ(LocalizationUtil::currentLang(), Lang::GE);
}

// The default restart discards every entity and boots scene 0 again, whose new service reads "LANG".
TEST(LocalizationUtil, DefaultRestartBootsAgainInTheStoredLanguage) {
  ScopedLocale locale("en_US.UTF-8");
  TextTestEnv env;
  TextWorld world;
  vb::Ref<vb::Entity> title;
  world.scenes().Register("Boot", [&title](vb::Scene&) { title = &vb::Entity::Create("Title"); });
  world.scenes().LoadSceneAsync(0);
  world.RunFrame(0.02);
  WaitReady(world);
  const vb::Ref<LocalizationUtil> first = &LocalizationUtil::instance();
  const vb::Ref<vb::Entity> firstTitle = title;
  vb::LogCapture log;
  first->SetLanguage(Lang::IT, true);
  ASSERT_TRUE(RunUntil(world, [&] { return !first; }));
  EXPECT_FALSE(firstTitle);
  EXPECT_TRUE(title); // the boot scene was built again
  WaitReady(world);
  EXPECT_NE(&LocalizationUtil::instance(), first.get());
  EXPECT_EQ(LocalizationUtil::GetString("READY"), "PRONTI");
  const auto loads = std::count_if(log.lines().begin(), log.lines().end(), [](const vb::LogCapture::Line& line) {
    return line.message == "Loading language: Italian.json";
  });
  EXPECT_EQ(loads, 2); // once for the change, once by the new service after the restart
}

} // namespace
} // namespace Tovi
