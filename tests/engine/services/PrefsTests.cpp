#include "engine/services/Prefs.h"

#include "engine/core/Log.h"
#include "engine/services/PreferenceStore.h"
#include "tests/engine/services/TempFolder.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace vb {
namespace {

// Installs a store for the scope and puts the previous one back, even when an assertion ends the test early.
class ScopedInstall {
public:
  explicit ScopedInstall(PreferenceStore* store) : _previous(Prefs::Install(store)) {}
  ~ScopedInstall() { Prefs::Install(_previous); }
  ScopedInstall(const ScopedInstall&) = delete;
  ScopedInstall& operator=(const ScopedInstall&) = delete;

private:
  PreferenceStore* _previous;
};

size_t WarningCount(const LogCapture& capture) {
  size_t count = 0;
  for (const LogCapture::Line& line : capture.lines()) count += line.level == LogLevel::Warning;
  return count;
}

// Touches every call of the facade once.
void UseEveryCall() {
  Prefs::SetInt("USR_COINS", 5);
  Prefs::SetFloat("ratio", 0.5f);
  Prefs::SetString("USERNAME", "Ann");
  EXPECT_EQ(Prefs::GetInt("USR_COINS", -1), -1);
  EXPECT_EQ(Prefs::GetFloat("ratio", 2), 2);
  EXPECT_EQ(Prefs::GetString("USERNAME", "Player"), "Player");
  EXPECT_FALSE(Prefs::HasKey("USERNAME"));
  Prefs::DeleteKey("USERNAME");
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::Save());
}

TEST(PrefsTest, WithoutAStoreGivesDefaultsAndWarnsOncePerAbsence) {
  PreferenceStore store;
  ScopedInstall none(nullptr);
  LogCapture capture;
  UseEveryCall();
  UseEveryCall();
  EXPECT_EQ(WarningCount(capture), 1u);
  EXPECT_TRUE(Prefs::isMemoryOnly());

  Prefs::Install(&store);
  Prefs::Install(nullptr);
  UseEveryCall();
  EXPECT_EQ(WarningCount(capture), 2u);
}

TEST(PrefsTest, AnIntegerReadIntoARangeIsCorrectedOnceAndSaved) {
  using Value = PreferenceStore::Value;
  struct Row {
    Value stored;
    int read;       ///< in [0, 100], default 7
    bool corrected; ///< logged and stored as `read`
  };
  const Row rows[] = {
      {0, 0, false},
      {100, 100, false},
      {-1, 0, true},
      {101, 100, true},
      {std::numeric_limits<int>::min(), 0, true},
      {42.0f, 42, true}, // a whole float keeps its number
      {-0.0f, 0, true},
      {3e9f, 100, true}, // whole but past the range
      {2.5f, 7, true},   // no whole number: the default
      {std::numeric_limits<float>::infinity(), 7, true},
      {"12", 12, true},
      {"-4", 0, true},
      {"99999999999999999999", 7, true}, // more digits than any integer holds
      {" 12", 7, true},
      {"12abc", 7, true},
      {"+5", 7, true},
      {"", 7, true},
  };
  test::TempFolder folder;
  PreferenceStore store;
  ASSERT_TRUE(store.Open(folder.File("prefs.db")));
  ScopedInstall installed(&store);
  for (const Row& row : rows) {
    const PreferenceStore::Entry entry{"KEY", row.stored};
    SCOPED_TRACE(std::string(entry.TypeName()) + " " + entry.ValueText());
    store.Set("KEY", row.stored);
    LogCapture capture;
    EXPECT_EQ(Prefs::GetIntInRange("KEY", 7, 0, 100), row.read);
    EXPECT_EQ(Prefs::GetIntInRange("KEY", 7, 0, 100), row.read);
    EXPECT_EQ(WarningCount(capture), row.corrected ? 1u : 0u) << "once: the correction is stored";
    PreferenceStore reread;
    ASSERT_TRUE(reread.Open(folder.File("prefs.db"), PreferenceStore::Access::ReadOnly));
    EXPECT_EQ(reread.GetInt("KEY", -99), row.corrected ? row.read : -99) << "a correction is saved";
    store.DeleteKey("KEY");
    store.Save();
  }
  LogCapture capture;
  EXPECT_EQ(Prefs::GetIntInRange("ABSENT", 7, 0, 100), 7);
  EXPECT_EQ(WarningCount(capture), 0u);
  EXPECT_FALSE(store.HasKey("ABSENT")) << "an absent key stays absent";
}

TEST(PrefsTest, ForwardsToTheInstalledStore) {
  test::TempFolder folder;
  PreferenceStore store;
  ASSERT_TRUE(store.Open(folder.File("prefs.db")));
  {
    ScopedInstall installed(&store);
    EXPECT_EQ(Prefs::current(), &store);
    EXPECT_FALSE(Prefs::isMemoryOnly());
    Prefs::SetInt("NUM_WINS", 4);
    ASSERT_TRUE(Prefs::Save());
    Prefs::DeleteAll();
    Prefs::SetString("USERNAME", "Ann");
    Prefs::SetInt("car_idx", 2);
    Prefs::SetFloat("volume", 0.75f);
    Prefs::SetInt("SFX", 0);
    Prefs::DeleteKey("SFX");
    EXPECT_TRUE(Prefs::HasKey("car_idx"));
    EXPECT_EQ(Prefs::GetInt("car_idx", -1), 2);
    EXPECT_EQ(Prefs::GetInt("SFX", 1), 1);
    EXPECT_EQ(Prefs::GetString("USERNAME", "Player"), "Ann");
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.75f);
    ASSERT_TRUE(Prefs::Save());
  }
  store.Close();
  ASSERT_TRUE(store.Open(folder.File("prefs.db")));
  EXPECT_EQ(store.DumpText(), "USERNAME\tstring\tAnn\ncar_idx\tint\t2\nvolume\tfloat\t0.75\n");
}

// A second store opened on the same file sees only what has been saved.
std::string SavedText(const std::string& path) {
  PreferenceStore reader;
  return reader.Open(path) ? reader.DumpText() : "unreadable";
}

TEST(PrefsTest, NestedBatchesFoldTheirSavesIntoOneAtTheOutermostClose) {
  test::TempFolder folder;
  const std::string path = folder.File("prefs.db");
  PreferenceStore store;
  ASSERT_TRUE(store.Open(path));
  ScopedInstall installed(&store);
  {
    Prefs::Batch outer;
    Prefs::SetInt("USR_COINS", 10);
    EXPECT_TRUE(Prefs::Save());
    {
      Prefs::Batch inner;
      Prefs::SetInt("CAR_NUM", 3);
      EXPECT_TRUE(Prefs::Save());
    }
    EXPECT_EQ(SavedText(path), "") << "an inner batch saved on its own";
  }
  EXPECT_EQ(SavedText(path), "CAR_NUM\tint\t3\nUSR_COINS\tint\t10\n");
  Prefs::SetInt("USR_COINS", 11);
  { Prefs::Batch idle; }
  EXPECT_EQ(SavedText(path), "CAR_NUM\tint\t3\nUSR_COINS\tint\t10\n") << "a batch without a Save() saved";
  EXPECT_TRUE(Prefs::Save());
  EXPECT_EQ(SavedText(path), "CAR_NUM\tint\t3\nUSR_COINS\tint\t11\n");
}

} // namespace
} // namespace vb
