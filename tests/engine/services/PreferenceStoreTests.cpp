#include "engine/services/PreferenceStore.h"

#include "engine/core/Log.h"
#include "tests/engine/services/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <random>

namespace vb {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Value = PreferenceStore::Value;

constexpr int INT_DEFAULT = -77;
constexpr float FLOAT_DEFAULT = -2.5f;
const std::string STRING_DEFAULT = "fallback";

// Reads a key with the getter of the expected value's type, passing that type's default.
Value Read(const PreferenceStore& store, const std::string& key, const Value& expected) {
  if (std::holds_alternative<int>(expected)) return store.GetInt(key, INT_DEFAULT);
  if (std::holds_alternative<float>(expected)) return store.GetFloat(key, FLOAT_DEFAULT);
  return store.GetString(key, STRING_DEFAULT);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

size_t ErrorCount(const LogCapture& capture) {
  size_t count = 0;
  for (const LogCapture::Line& line : capture.lines()) count += line.level >= LogLevel::Warning;
  return count;
}

std::vector<std::string> DamagedFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (name.find(".damaged-") != std::string::npos) names.push_back(name);
  }
  return names;
}

class PreferenceStoreTest : public testing::Test {
protected:
  void SetUp() override { ASSERT_FALSE(_folder.path().empty()); }
  void Reopen() { ASSERT_TRUE(_store.Open(_path)); }

  test::TempFolder _folder;
  std::string _path = _folder.File("prefs.db");
  PreferenceStore _store;
};

TEST_F(PreferenceStoreTest, TypedValuesReadBackByTypeBeforeAndAfterReopen) {
  const std::string sqlKey = "k'); DROP TABLE prefs; --";
  const std::string withNul("a\0b", 3);
  Reopen();
  _store.SetInt("int", 42);
  _store.SetInt("min", INT_MIN);
  _store.SetInt("max", INT_MAX);
  _store.SetFloat("tenth", 0.1f);
  _store.SetFloat("huge", std::numeric_limits<float>::max());
  _store.SetFloat("denormal", std::numeric_limits<float>::denorm_min());
  _store.SetFloat("inf", -std::numeric_limits<float>::infinity());
  _store.SetString("text", "h\xC3\xA9llo\tw\"orld'\n");
  _store.SetString("empty", "");
  _store.SetString("nul", withNul);
  _store.SetString(sqlKey, "still a key");
  _store.SetInt("retyped", 5);
  _store.SetString("retyped", "five");

  struct Row {
    std::string key;
    Value expected; // its type picks the getter; the default of that type means "not readable so"
  };
  const std::vector<Row> rows = {
      {"int", 42},
      {"int", FLOAT_DEFAULT},
      {"int", STRING_DEFAULT},
      {"min", INT_MIN},
      {"max", INT_MAX},
      {"tenth", 0.1f},
      {"tenth", INT_DEFAULT},
      {"tenth", STRING_DEFAULT},
      {"huge", std::numeric_limits<float>::max()},
      {"denormal", std::numeric_limits<float>::denorm_min()},
      {"inf", -std::numeric_limits<float>::infinity()},
      {"text", "h\xC3\xA9llo\tw\"orld'\n"s},
      {"text", INT_DEFAULT},
      {"text", FLOAT_DEFAULT},
      {"empty", ""s},
      {"nul", withNul},
      {sqlKey, "still a key"s},
      {"retyped", "five"s},
      {"retyped", INT_DEFAULT},
      {"absent", INT_DEFAULT},
      {"absent", FLOAT_DEFAULT},
      {"absent", STRING_DEFAULT},
  };
  auto checkRows = [&](const char* stage) {
    for (const Row& row : rows) EXPECT_EQ(Read(_store, row.key, row.expected), row.expected) << stage << ": " << row.key;
    EXPECT_TRUE(_store.HasKey("empty")) << stage;
    EXPECT_FALSE(_store.HasKey("absent")) << stage;
  };
  checkRows("in memory");
  ASSERT_TRUE(_store.Save());
  Reopen();
  checkRows("reopened");
  EXPECT_EQ(_store.Entries().size(), 12u);
  EXPECT_EQ(_store.GetInt("absent"), 0);
  EXPECT_EQ(_store.GetFloat("absent"), 0.0f);
  EXPECT_EQ(_store.GetString("absent"), "");
}

TEST_F(PreferenceStoreTest, NanAndNegativeZeroSurviveTheFile) {
  Reopen();
  _store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  _store.SetFloat("negativeZero", -0.0f);
  ASSERT_TRUE(_store.Save());
  Reopen();
  EXPECT_TRUE(std::isnan(_store.GetFloat("nan", 1)));
  EXPECT_TRUE(std::signbit(_store.GetFloat("negativeZero", 1)));
}

TEST_F(PreferenceStoreTest, ReopenKeepsSavedChangesAndDropsUnsavedOnes) {
  Reopen();
  _store.SetInt("USR_COINS", 100);
  _store.SetString("USERNAME", "Ann");
  _store.SetInt("NUM_WINS", 3);
  ASSERT_TRUE(_store.Save());
  _store.DeleteKey("NUM_WINS");
  ASSERT_TRUE(_store.Save());

  _store.SetInt("USR_COINS", 250); // overwritten, never saved
  _store.SetInt("NUM_LOSSES", 1);  // added, never saved
  _store.DeleteKey("USERNAME");    // deleted, never saved
  Reopen();

  EXPECT_EQ(_store.DumpText(), "USERNAME\tstring\tAnn\nUSR_COINS\tint\t100\n");
}

TEST_F(PreferenceStoreTest, DeleteAllThenSaveEmptiesTheFileButKeepsLaterSets) {
  Reopen();
  for (int i = 0; i < 20; ++i) _store.SetInt("car" + std::to_string(i) + "_LVL", i);
  ASSERT_TRUE(_store.Save());

  _store.DeleteAll();
  EXPECT_FALSE(_store.HasKey("car3_LVL"));
  EXPECT_EQ(_store.GetInt("car3_LVL", -1), -1);
  Reopen(); // the delete-all was not saved
  EXPECT_EQ(_store.GetInt("car3_LVL", -1), 3);

  _store.DeleteAll();
  _store.SetString("LANG", "French");
  ASSERT_TRUE(_store.Save());
  Reopen();
  EXPECT_EQ(_store.DumpText(), "LANG\tstring\tFrench\n");
}

TEST_F(PreferenceStoreTest, DumpTextListsSortedTypedEscapedLines) {
  PreferenceStore store; // no file: a store also works purely in memory
  store.SetString("b", "tab\there\\ and\nnewline");
  store.SetString("d", "nul\0 esc\x1b del\x7f end"s);
  store.SetFloat("a", 0.1f);
  store.SetInt("B", -3);
  store.SetFloat("c", 16777216.0f);
  EXPECT_EQ(store.DumpText(), "B\tint\t-3\n"
                              "a\tfloat\t0.100000001\n"
                              "b\tstring\ttab\\there\\\\ and\\nnewline\n"
                              "c\tfloat\t16777216\n"
                              "d\tstring\tnul\\x00 esc\\x1b del\\x7f end\n");
  std::vector<PreferenceStore::Entry> entries = store.Entries();
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[1].key, "a");
  EXPECT_EQ(entries[1].value, Value(0.1f));
  EXPECT_EQ(std::strtof(entries[1].ValueText().c_str(), nullptr), 0.1f);
}

// Leaves an unusable preference file; returns the bytes left, by name suffix ("" for the file itself).
using Files = std::map<std::string, std::string>;
using DamageMaker = Files (*)(const std::string& path);

Files WriteGarbage(const std::string& path) {
  std::mt19937 random(7);
  std::string bytes(8192, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  WriteBytes(path, bytes);
  return {{"", bytes}};
}

void FillDatabase(const std::string& path) {
  PreferenceStore store;
  store.Open(path);
  for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
  store.Save();
}

Files TruncateToHalf(const std::string& path) {
  std::string bytes = ReadBytes(path);
  bytes.resize(bytes.size() / 2 + 100);
  WriteBytes(path, bytes);
  return {{"", bytes}};
}

Files WriteTruncatedDatabase(const std::string& path) {
  FillDatabase(path);
  return TruncateToHalf(path);
}

// The file is cut short while its journal still holds a later save.
Files WriteTruncatedDatabaseWithJournal(const std::string& path) {
  FillDatabase(path);
  std::string journal;
  {
    // Committed by a writer that stops before its checkpoint, so only the journal holds it.
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(db, "INSERT OR REPLACE INTO prefs VALUES('USR_COINS', 'int', 5)", nullptr, nullptr, nullptr);
    journal = ReadBytes(path + "-wal");
    sqlite3_close(db);
  }
  Files files = TruncateToHalf(path);
  WriteBytes(path + "-wal", journal);
  files["-wal"] = journal;
  return files;
}

Files WriteForeignDatabase(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE prefs(name TEXT); INSERT INTO prefs VALUES('x')", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return {{"", ReadBytes(path)}};
}

struct DamageRow {
  const char* name;
  DamageMaker make;
  const char* reason; // part of the log line
};

void PrintTo(const DamageRow& row, std::ostream* out) { *out << row.name; }

class DamagedFileTest : public PreferenceStoreTest, public testing::WithParamInterface<DamageRow> {};

TEST_P(DamagedFileTest, IsMovedAsideUnchangedAndReplacedByAnEmptyStore) {
  const Files files = GetParam().make(_path);
  {
    LogCapture capture;
    ASSERT_TRUE(_store.Open(_path));
    ASSERT_EQ(ErrorCount(capture), 1u);
    const LogCapture::Line& line = capture.lines().back();
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_EQ(line.tag, "Prefs");
    EXPECT_NE(line.message.find(_path), std::string::npos) << line.message;
    EXPECT_NE(line.message.find(GetParam().reason), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find('\n'), std::string::npos) << line.message;
  }
  EXPECT_TRUE(_store.Entries().empty());
  std::vector<std::string> damaged = DamagedFiles(_folder.path());
  std::sort(damaged.begin(), damaged.end()); // the file itself first, then its companions
  ASSERT_FALSE(damaged.empty());
  EXPECT_EQ(damaged[0].rfind("prefs.db.damaged-", 0), 0u) << damaged[0];
  for (const auto& [suffix, bytes] : files)
    EXPECT_TRUE(ReadBytes(_folder.File(damaged[0] + suffix)) == bytes) << "'" << suffix << "' was changed";

  _store.SetInt("NOADS", 1);
  ASSERT_TRUE(_store.Save());
  LogCapture capture;
  Reopen();
  EXPECT_EQ(ErrorCount(capture), 0u);
  EXPECT_EQ(_store.DumpText(), "NOADS\tint\t1\n");
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest,
                         testing::Values(DamageRow{"Garbage", WriteGarbage, "not a database"},
                                         DamageRow{"TruncatedDatabase", WriteTruncatedDatabase, "malformed"},
                                         DamageRow{"TruncatedDatabaseWithJournal", WriteTruncatedDatabaseWithJournal,
                                                   "integrity check failed"},
                                         DamageRow{"ForeignDatabase", WriteForeignDatabase, "no such column: key"}),
                         [](const testing::TestParamInfo<DamageRow>& row) { return std::string(row.param.name); });

TEST_F(PreferenceStoreTest, FailedSaveKeepsChangesAndRetriesThemAtTheNextSave) {
  Reopen();
  _store.SetInt("GAME_ID", 1);
  ASSERT_TRUE(_store.Save());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(_path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK); // holds the write lock
  _store.SetInt("GAME_ID", 2);
  _store.DeleteKey("GAME_ID");
  _store.SetInt("USR_LVL", 4);
  {
    LogCapture capture;
    EXPECT_FALSE(_store.Save());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(capture.Contains(_path));
  }
  EXPECT_EQ(_store.GetInt("USR_LVL"), 4);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_TRUE(_store.Save());
  Reopen();
  EXPECT_EQ(_store.DumpText(), "USR_LVL\tint\t4\n");
}

TEST_F(PreferenceStoreTest, TheFileAloneHoldsEverySave) {
  // A backup that copies only prefs.db (or a lost journal) while the game runs.
  Reopen();
  const std::string copy = _folder.File("copy.db");
  const std::function<void()> saves[] = {
      [&] { _store.SetInt("USR_COINS", 10); },
      [&] { _store.SetString("USERNAME", "Ann"); },
      [&] { _store.DeleteKey("USR_COINS"); },
      [&] {
        _store.DeleteAll();
        _store.SetInt("NOADS", 1);
      },
  };
  for (const auto& change : saves) {
    change();
    ASSERT_TRUE(_store.Save());
    fs::copy_file(_path, copy, fs::copy_options::overwrite_existing);
    PreferenceStore backup;
    ASSERT_TRUE(backup.Open(copy));
    EXPECT_EQ(backup.DumpText(), _store.DumpText());
  }
}

// Drops root's right to write anything for its lifetime, so permissions hold as for a player.
class AsPlayer {
public:
  AsPlayer() : _wasRoot(geteuid() == 0) {
    if (_wasRoot) {
      EXPECT_TRUE(setegid(NOBODY) == 0 && seteuid(NOBODY) == 0);
    }
  }
  ~AsPlayer() {
    if (_wasRoot) {
      EXPECT_TRUE(seteuid(0) == 0 && setegid(0) == 0);
    }
  }
  AsPlayer(const AsPlayer&) = delete;
  AsPlayer& operator=(const AsPlayer&) = delete;

private:
  static constexpr uid_t NOBODY = 65534;
  bool _wasRoot;
};

TEST_F(PreferenceStoreTest, UnwritableFileIsReadAndChangesStayInMemoryWithOneWarning) {
  struct Row {
    const char* name;
    fs::perms folder, file; ///< permissions of the folder holding prefs.db, and of prefs.db
    const char* reason;
    bool read;
  };
  constexpr fs::perms ALL = fs::perms::all, READ = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  constexpr fs::perms LIST = READ | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  const Row rows[] = {
      {"read-only folder", LIST, READ, "its folder is read-only", true},
      {"read-only file", ALL, READ, "the file is read-only", true},
      {"folder under a file", ALL, READ, "cannot be made", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    test::TempFolder top;
    const std::string folder = top.File("user");
    PreferenceStore writer;
    ASSERT_TRUE(writer.Open(folder + "/prefs.db"));
    writer.SetString("USERNAME", "Bo");
    ASSERT_TRUE(writer.Save());
    writer.Close();
    const std::string saved = ReadBytes(folder + "/prefs.db");
    const std::string path = row.read ? folder + "/prefs.db" : folder + "/prefs.db/prefs.db";
    fs::permissions(top.path(), LIST);
    fs::permissions(folder + "/prefs.db", row.file);
    fs::permissions(folder, row.folder);
    {
      AsPlayer player;
      LogCapture capture;
      EXPECT_FALSE(_store.Open(path));
      EXPECT_TRUE(_store.isMemoryOnly());
      EXPECT_EQ(_store.GetString("USERNAME"), row.read ? "Bo" : "");
      _store.SetInt("NUM_WINS", 3);
      EXPECT_FALSE(_store.Save());
      EXPECT_EQ(_store.GetInt("NUM_WINS"), 3);
      ASSERT_EQ(ErrorCount(capture), 1u);
      const std::string& warning = capture.lines().back().message;
      EXPECT_EQ(capture.lines().back().level, LogLevel::Warning);
      for (const std::string& part : {path, std::string(row.reason), std::string("progress will not be saved")})
        EXPECT_NE(warning.find(part), std::string::npos) << warning;
    }
    fs::permissions(top.path(), ALL);
    fs::permissions(folder, ALL);
    EXPECT_EQ(ReadBytes(folder + "/prefs.db"), saved);
    EXPECT_FALSE(fs::exists(folder + "/prefs.db-wal"));
    _store.Close();
  }
}

TEST_F(PreferenceStoreTest, ReadOnlyAccessCreatesAndMovesNothing) {
  const std::string missing = _folder.File("absent/prefs.db");
  EXPECT_TRUE(_store.Open(missing, PreferenceStore::Access::ReadOnly));
  EXPECT_TRUE(_store.Entries().empty());
  EXPECT_FALSE(fs::exists(_folder.File("absent")));

  PreferenceStore writer;
  ASSERT_TRUE(writer.Open(_path));
  writer.SetInt("USR_LVL", 2);
  ASSERT_TRUE(writer.Save());
  writer.Close();
  const std::string saved = ReadBytes(_path);
  EXPECT_TRUE(_store.Open(_path, PreferenceStore::Access::ReadOnly));
  EXPECT_EQ(_store.DumpText(), "USR_LVL\tint\t2\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(_folder.path()), fs::directory_iterator()), 1) << "journal files appeared";

  const Files damaged = WriteGarbage(_path);
  LogCapture capture;
  EXPECT_FALSE(_store.Open(_path, PreferenceStore::Access::ReadOnly));
  EXPECT_EQ(ErrorCount(capture), 1u);
  EXPECT_EQ(ReadBytes(_path), damaged.at(""));
  EXPECT_TRUE(DamagedFiles(_folder.path()).empty());
}

} // namespace
} // namespace vb
