/*
 * Starts the built game as a child process and judges it from outside, by its exit code, its
 * printed text and the files it leaves in its user folder. The fixture gives each test a folder of
 * its own, RunGame goes through a shell and returns exit code and text, and the tests then read
 * back the log, the preference store, the analytics or the JSON report. A test that needs stored
 * values writes them with PreferenceStore in a scope that ends before the game starts. Tests of
 * repeatability run the same seed more than once, each time from an empty user folder, and compare
 * the reports.
 */
#include "engine/services/PreferenceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The exit code stays -1 when the pipe cannot be opened or the command does not end normally. None
// of the tests expects -1, so such a run cannot pass for a good one or for a usage error.
struct RunResult {
  int exitCode = -1;
  std::string output;
};

/// Runs the game binary with arguments (none of them from outside the test) and collects stdout, and
/// stderr too when `errors` is "2>&1".
RunResult RunGame(const std::string& arguments, const std::string& environment = "", const std::string& errors = "2>/dev/null",
                  const std::string& binary = VB_GAME_BINARY) {
  // The environment part stands before the binary, so it can be a set of variables, an `env` call
  // or a wrapper such as setpriv. Nothing is quoted, so the shell splits the arguments at spaces,
  // and a path among them must contain none.
  const std::string command = environment + " " + binary + " " + arguments + " " + errors;
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  // The loop appends exactly the n bytes read and ends when fread returns 0. Draining the pipe
  // before pclose matters: a child that still had text to write could otherwise block on a full
  // pipe or be cut off.
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) result.output.append(buffer.data(), n);
  // pclose returns a wait status, not an exit code. WEXITSTATUS means something only after
  // WIFEXITED, so an end by a signal becomes -1.
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// A file that does not exist or cannot be opened gives an empty string and no error. A caller may
// therefore poll for a log that the game has not created yet, and a search in the result simply
// finds nothing.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The game binary and its data folder copied into a folder anyone may enter, for a run as another user:
/// the build may sit in a folder that only its owner may enter. Removed with the object.
class SharedGameCopy {
public:
  SharedGameCopy() {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time apart. An id can come round
    // again, so leftovers under the same name are removed before copying; copy_file would fail on
    // a file that already exists.
    _folder = fs::temp_directory_path() / ("vroomball-shared-" + std::to_string(::getpid()));
    fs::remove_all(_folder);
    fs::create_directories(_folder);
    const fs::path binary(VB_GAME_BINARY);
    fs::copy_file(binary, _folder / binary.filename());
    fs::copy(binary.parent_path() / "data", _folder / "data", fs::copy_options::recursive);
    // All permissions without write for group and others is 0755: everyone may list and enter the
    // folders, but only the owner may change them. Only directories are treated, since it is the
    // missing enter permission that would shut another user out.
    const fs::perms open = fs::perms::all & ~(fs::perms::group_write | fs::perms::others_write);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(_folder))
      if (entry.is_directory()) fs::permissions(entry.path(), open);
    // The recursive iterator visits what lies inside the folder but not the folder itself, so the
    // top one needs its own call.
    fs::permissions(_folder, open);
    _binary = (_folder / binary.filename()).string();
  }
  ~SharedGameCopy() { std::filesystem::remove_all(_folder); }
  // Two objects with the same folder would each remove it, and the first one destroyed would take
  // the files from under the other. Hence no copies.
  SharedGameCopy(const SharedGameCopy&) = delete;
  SharedGameCopy& operator=(const SharedGameCopy&) = delete;

  /// The copied binary; it finds the copied data folder beside itself.
  const std::string& binary() const { return _binary; }

private:
  std::filesystem::path _folder;
  std::string _binary;
};

class HeadlessRun : public ::testing::Test {
protected:
  void SetUp() override {
    // The folder is cleared but not created. DumpPrefsOnlyReads depends on its absence, and a test
    // that writes plain files into it must create it first; opening a PreferenceStore for writing
    // creates the folder by itself, as StoreLanguage relies on.
    userDir = std::filesystem::temp_directory_path() / ("vroomball-app-" + std::to_string(::getpid()));
    std::filesystem::remove_all(userDir);
  }
  void TearDown() override { std::filesystem::remove_all(userDir); }
  std::filesystem::path userDir;
};

TEST_F(HeadlessRun, RunsTheFramesAndWritesItsLog) {
  // Ninety frames of 0.02 s are 1.8 s of game time. The frame count in the log proves that the run
  // ended by its own limit and that the log reached the user folder.
  const RunResult run = RunGame("--headless --frames 90 --fixed-dt 0.02 --seed 1 --user-dir " + userDir.string());
  EXPECT_EQ(run.exitCode, 0);
  const std::string log = ReadFile(userDir / "vroomball.log");
  EXPECT_NE(log.find("stopped after 90 frames"), std::string::npos) << log;
}

TEST_F(HeadlessRun, FirstStartInGermanBootsIntoTheGameAndStoresTheLanguage) {
  // LC_ALL and LC_MESSAGES take precedence over LANG, so both are unset for the child. Otherwise a
  // machine that sets either of them would decide the language instead of the de_DE given here.
  const RunResult run = RunGame("--headless --frames 150 --fixed-dt 0.02 --user-dir " + userDir.string(),
                                "env -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8");
  EXPECT_EQ(run.exitCode, 0);
  const std::string log = ReadFile(userDir / "vroomball.log");
  EXPECT_NE(log.find("Loading language: German.json"), std::string::npos) << log;
  EXPECT_NE(log.find("Data loaded, dictionary contains: "), std::string::npos) << log;
  EXPECT_NE(log.find("loading scene 'Game'"), std::string::npos) << log;
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  // A second process reads the store, so the check covers what was saved to disk and not just what
  // the first run held in memory. The stored value is the language's short code, GE, while the log
  // names the file German.json.
  const RunResult prefs = RunGame("--dump-prefs --user-dir " + userDir.string());
  EXPECT_NE(prefs.output.find("LANG\tstring\tGE\n"), std::string::npos) << prefs.output;
}

TEST_F(HeadlessRun, DumpPrefsPrintsSortedTypedLines) {
  {
    // The keys are set in the order USERNAME, NUM_WINS, A_FLOAT and expected back in alphabetical
    // order, so the order in the output cannot come from the order of writing. The store goes out
    // of scope before the game opens the same file.
    vb::PreferenceStore store;
    ASSERT_TRUE(store.Open((userDir / "prefs.db").string()));
    store.SetString("USERNAME", "Ana");
    store.SetInt("NUM_WINS", 3);
    store.SetFloat("A_FLOAT", 0.5f);
    ASSERT_TRUE(store.Save());
  }
  const RunResult run = RunGame("--dump-prefs --user-dir " + userDir.string());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "A_FLOAT\tfloat\t0.5\nNUM_WINS\tint\t3\nUSERNAME\tstring\tAna\n");
}

// The search resumes one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa". Comparing the result with 1 shows both that a message appeared and that it was
// not repeated.
size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The ASSERT macros return from the function they stand in, which is why this helper returns void.
// A failure here marks the test as failed but does not stop the caller, which runs on with
// whatever was stored.
void StoreLanguage(const std::filesystem::path& folder, const std::string& code) {
  vb::PreferenceStore store;
  ASSERT_TRUE(store.Open((folder / "prefs.db").string()));
  store.SetString("LANG", code);
  ASSERT_TRUE(store.Save());
}

TEST_F(HeadlessRun, UnwritableUserFolderPlaysOnWithTheStoredChoicesAndOneWarning) {
  namespace fs = std::filesystem;
  struct Row {
    const char* name;
    fs::perms folder, file;
    std::string userDir; ///< relative to the test's folder
    const char* language;
  };
  const fs::perms READ = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  // Entering a folder needs the execute permission. With read permission alone the game could list
  // the names but not open prefs.db, and the stored French would be lost for a reason this row is
  // not about.
  const fs::perms LIST = READ | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  // The first row forbids new files in the folder, the second forbids changes to the store itself.
  // In the third the user folder would have to lie below prefs.db, which is a file, so it can
  // neither be created nor hold a stored choice; that row therefore expects English although FR
  // was stored next to it.
  const Row rows[] = {
      {"read-only folder", LIST, READ, "", "French.json"},
      {"read-only prefs.db", fs::perms::all, READ, "", "French.json"},
      {"folder under a file", fs::perms::all, READ, "prefs.db/user", "English.json"},
  };
  // Root writes anything: the game then runs as nobody, for whom the permissions hold, from a copy that
  // nobody may read wherever the build lies.
  const bool asRoot = ::geteuid() == 0;
  // Clearing the supplementary groups matters as much as changing the ids: a group kept from root
  // could still grant access that the row means to deny.
  const std::string asPlayer = asRoot ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
  // The copy is made only for a run as root, and it is declared outside the loop so that it
  // outlives all the rows that start its binary.
  std::optional<SharedGameCopy> copy;
  if (asRoot) copy.emplace();
  const std::string binary = copy ? copy->binary() : std::string(VB_GAME_BINARY);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove_all(userDir);
    StoreLanguage(userDir, "FR");
    fs::permissions(userDir / "prefs.db", row.file);
    fs::permissions(userDir, row.folder);
    // An empty row.userDir adds no more than a trailing separator, so the first two rows run
    // directly in the test's folder. Stderr is merged into the output because the warnings are
    // counted there.
    const RunResult run = RunGame("--headless --frames 120 --fixed-dt 0.02 --user-dir " + (userDir / row.userDir).string(),
                                  asPlayer, "2>&1", binary);
    // Write permission comes back before any check. Without it a player who is not root could not
    // delete the contents, and both the next row's remove_all and TearDown would fail.
    fs::permissions(userDir, fs::perms::all);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Count(run.output, "progress will not be saved"), 1u) << run.output;
    EXPECT_EQ(Count(run.output, "ERROR"), 0u) << run.output;
    EXPECT_NE(run.output.find(std::string("Loading language: ") + row.language), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("stopped after 120 frames"), std::string::npos) << run.output;
  }
}

/// What a stored value should be after a booted game has read it.
struct AfterRead {
  // Kept means the stored value is unchanged, Is names the exact new value, and Cleared means the
  // key is gone. Rewritten asks only for a different value, for keys whose new content depends on
  // the system's language or on the clock and so cannot be written into the table.
  enum class Kind { Kept, Is, Rewritten, Cleared } kind = Kind::Kept;
  vb::PreferenceStore::Value value{};
};
const AfterRead KEPT{};
AfterRead Is(vb::PreferenceStore::Value value) { return {AfterRead::Kind::Is, std::move(value)}; }
const AfterRead REWRITTEN{AfterRead::Kind::Rewritten};
const AfterRead CLEARED{AfterRead::Kind::Cleared};

/// One stored value of a row: what is stored, what the game leaves in the store, the warning it logs once.
struct StoredCell {
  std::optional<vb::PreferenceStore::Value> stored; ///< nothing: the key is not stored in this run
  AfterRead after;
  const char* logged = nullptr; ///< null: no warning names the key
};

TEST_F(HeadlessRun, StoredValuesAreReadIntoTheirRangeWithOneWarningEachAndStoredCorrected) {
  // This is the upper edge of the ranges that have no limit of their own. No int lies above it, so
  // the rows that end there leave their tooHigh cell empty.
  constexpr int MAX = std::numeric_limits<int>::max();
  // NaN compares unequal even to itself, so Kept could never hold for it and Rewritten would hold
  // even if nothing had changed. Its cell therefore names the exact value expected afterwards, -1.
  const float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
  // The text stops just before the card count. A row completes the JSON by appending, for
  // instance, "-1}", so that the card count is the only thing wrong with the prize.
  const std::string prize = R"({"car":"CAR_SCOUT","coins":5,"nextLevel":1,"gift":false,"cards":)";
  struct Row {
    const char* key;
    // Each column is stored as a whole and read by one run, so cells in a column affect each
    // other. In tooLow USR_LVL is corrected to 0 and GAME_ID is held to [0, 1]; in tooHigh USR_LVL
    // becomes 9999 and GAME_ID is held to [0, 6]. There the 7 is read as 6, but the run leaves 0
    // behind, just as it does for the valid 6 of the edge column. A changed league in a column
    // therefore also changes the GAME_ID text expected there.
    StoredCell tooLow, tooHigh, wrongType, edge;
  };
  // League index 9999 is the last; its game count, 6, is where a won championship waits for its prize. The
  // car keys are read when the car screen opens on CAR_BOLT and browses back to CAR_SCOUT (maximum level 10).
  const Row rows[] = {
      {"USR_COINS",
       {-1, Is(0), "stored USR_COINS (int -1) is outside [0, 2147483647]; read and stored as 0"},
       {},
       {"12", Is(12), "stored USR_COINS (string 12) is not stored as an integer; read and stored as 12"},
       {MAX, KEPT}},
      {"USR_LVL",
       {-1, Is(0), "stored USR_LVL (int -1) is outside [0, 9999]; read and stored as 0"},
       {10000, Is(9999), "stored USR_LVL (int 10000) is outside [0, 9999]; read and stored as 9999"},
       {2.5f, Is(0), "stored USR_LVL (float 2.5) is not a whole number; read and stored as 0"},
       {9999, KEPT}},
      {"GAME_ID",
       {-1, Is(0), "stored GAME_ID (int -1) is outside [0, 1]; read and stored as 0"},
       {7, Is(0), "stored GAME_ID (int 7) is outside [0, 6]; read and stored as 6"},
       {"x", Is(0), "stored GAME_ID (string x) is not a whole number; read and stored as 0"},
       {6, Is(0)}},
      {"NUM_WINS",
       {-5, Is(0), "stored NUM_WINS (int -5) is outside [0, 2147483647]; read and stored as 0"},
       {},
       {"x\nERROR [Forged] line", Is(0), "stored NUM_WINS (string x\\nERROR [Forged] line) is not a whole number"},
       {MAX, KEPT}},
      {"NUM_LOSSES",
       {std::numeric_limits<int>::min(), Is(0), "stored NUM_LOSSES (int -2147483648) is outside"},
       {},
       {3.0f, Is(3), "stored NUM_LOSSES (float 3) is not stored as an integer; read and stored as 3"},
       {MAX, KEPT}},
      {"CAR_SCOUT_NUM",
       {-3, Is(0), "stored CAR_SCOUT_NUM (int -3) is outside [0, 2147483647]; read and stored as 0"},
       {},
       {"7", Is(7), "stored CAR_SCOUT_NUM (string 7) is not stored as an integer; read and stored as 7"},
       {MAX, KEPT}},
      {"CAR_SCOUT_LVL",
       {-2, Is(-1), "stored CAR_SCOUT_LVL (int -2) is outside [-1, 10]; read and stored as -1"},
       {11, Is(10), "stored CAR_SCOUT_LVL (int 11) is outside [-1, 10]; read and stored as 10"},
       {NOT_A_NUMBER, Is(-1), "stored CAR_SCOUT_LVL (float nan) is not a whole number; read and stored as -1"},
       {10, KEPT}},
      {"CAR_BOLT_LVL", {}, {}, {}, {-1, KEPT}},
      {"LANG", {}, {}, {5, REWRITTEN, "stored LANG '' names no language; the system's is used"}, {"TU", KEPT}},
      {"NEXT_GIFT",
       {"2020-01-01T00:00:00Z", REWRITTEN, "is more than a year ago or further ahead than one wait; the gift is ready now"},
       {"2096-12-25T10:00:00+01:00", REWRITTEN, "is more than a year ago or further ahead than one wait"},
       {5, REWRITTEN, "stored NEXT_GIFT '' is not a time; the gift is ready now"},
       {}},
      {"PENDING_PRIZE",
       {prize + "-1}", CLEARED, "has -1 cards, more than the car gives or fewer than none; it is cleared, not given"},
       {prize + "1000000}", CLEARED, "has 1000000 cards"},
       {5, CLEARED, "stored pending prize ''"},
       {}},
  };
  std::filesystem::create_directories(userDir);
  const std::string script = (userDir / "browse.txt").string();
  // The stream is a temporary, so the script is flushed and closed at the end of this statement,
  // before a game reads it. The press at 3 s falls on about frame 150 of the 250, which leaves 2 s
  // for the screens before it and the reading after it to finish.
  std::ofstream(script) << "3 press left_bumper\n3.1 release left_bumper\n";
  // Pointers to members let one loop body serve all four columns: row.*column picks the same cell
  // from every row. Four game runs thus cover the whole table.
  for (StoredCell Row::*column : {&Row::tooLow, &Row::tooHigh, &Row::wrongType, &Row::edge}) {
    const std::filesystem::path folder = userDir / "user";
    // Every column starts from an empty folder. Values corrected or rewritten in the column before
    // would otherwise stay in the store wherever this column leaves a cell empty.
    std::filesystem::remove_all(folder);
    {
      vb::PreferenceStore store;
      ASSERT_TRUE(store.Open((folder / "prefs.db").string()));
      // This is the choice that opens the car screen on CAR_BOLT, from where the scripted press
      // browses to CAR_SCOUT. Without it the car keys might never be read and their warnings would
      // be missing.
      store.SetInt("car_idx", 1);
      for (const Row& row : rows)
        if (const auto& stored = (row.*column).stored) store.Set(row.key, *stored);
      ASSERT_TRUE(store.Save());
    }
    const RunResult run =
        RunGame("--headless --frames 250 --fixed-dt 0.02 --seed 1 --input-script " + script + " --user-dir " + folder.string(),
                "", "2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // These are the words with which the undefined behaviour sanitizer begins its messages. In a
    // build that has it, an overflow on one of the extreme values fails here even if the game
    // plays on.
    EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << run.output;
    // The wrong type stored for NUM_WINS contains a line break followed by ERROR. Printed raw, it
    // would start a line that looks like a real error. Escaped, a backslash and the letter n
    // precede the word, so this search, which starts with a true line break, does not match it.
    EXPECT_EQ(run.output.find("\nERROR"), std::string::npos) << "no line forged or failing: " << run.output;
    vb::PreferenceStore after;
    ASSERT_TRUE(after.Open((folder / "prefs.db").string(), vb::PreferenceStore::Access::ReadOnly));
    for (const Row& row : rows) {
      const StoredCell& cell = row.*column;
      if (!cell.stored) continue;
      // The entry serves only to turn the stored value into text for the trace, so that a failure
      // names the key and the value it began with.
      const vb::PreferenceStore::Entry entry{row.key, *cell.stored};
      SCOPED_TRACE(std::string(row.key) + " " + entry.ValueText());
      // The pointer is null when the key is absent. The checks below test it before they
      // dereference it, so a key that has vanished fails the expectation instead of crashing the
      // test.
      const vb::PreferenceStore::Value* read = after.Get(row.key);
      switch (cell.after.kind) {
      case AfterRead::Kind::Kept:
        EXPECT_TRUE(read && *read == *cell.stored);
        break;
      case AfterRead::Kind::Is:
        EXPECT_TRUE(read && *read == cell.after.value);
        break;
      case AfterRead::Kind::Rewritten:
        EXPECT_TRUE(read && *read != *cell.stored);
        break;
      case AfterRead::Kind::Cleared:
        EXPECT_EQ(read, nullptr);
        break;
      }
      // A warning must appear exactly once in the whole run, however often the value is read. A
      // cell without a warning must leave no line that says "stored" followed by its key; this is
      // what catches a valid edge value, such as level 9999, being reported by mistake.
      if (cell.logged)
        EXPECT_EQ(Count(run.output, cell.logged), 1u) << run.output;
      else
        EXPECT_EQ(run.output.find(std::string("stored ") + row.key), std::string::npos) << run.output;
    }
  }
}

TEST_F(HeadlessRun, ARemoteMatchLengthOfNoTimeIsIgnoredWithALogLine) {
  std::filesystem::create_directories(userDir);
  const std::string settings = (userDir / "settings.json").string();
  // The second member is the expected log line, or null for a length that is accepted. Zero and a
  // negative number are the two ways to give no playing time, and 60 shows that an ordinary value
  // passes without a word.
  const std::pair<const char*, const char*> rows[] = {
      {"0", "remote GameLength 0 is not a length; matches last 180 s"},
      {"-30", "remote GameLength -30 is not a length; matches last 180 s"},
      {"60", nullptr},
  };
  for (const auto& [length, logged] : rows) {
    SCOPED_TRACE(length);
    // Opening the stream truncates what the previous row wrote, and the temporary closes the file
    // before the game starts.
    std::ofstream(settings) << "{\"GameLength\": " << length << "}";
    const RunResult run = RunGame("--headless --frames 120 --fixed-dt 0.02 --remote-settings " + settings + " --user-dir " +
                                      (userDir / "user").string(),
                                  "", "2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("loading scene 'Game'"), std::string::npos) << run.output;
    if (logged)
      EXPECT_EQ(Count(run.output, logged), 1u) << run.output;
    else
      EXPECT_EQ(run.output.find("remote GameLength"), std::string::npos) << run.output;
  }
}

TEST_F(HeadlessRun, DumpPrefsOnlyReads) {
  namespace fs = std::filesystem;
  // The fixture has only removed the folder, so this run meets a player who has never played. It
  // must report an empty store as success, without creating anything.
  const RunResult none = RunGame("--dump-prefs --user-dir " + userDir.string());
  EXPECT_EQ(none.exitCode, 0);
  EXPECT_EQ(none.output, "");
  EXPECT_FALSE(fs::exists(userDir)) << "a folder was made";

  fs::create_directories(userDir);
  // This is content that cannot be read as a store. The dump must then fail with 1 and leave the
  // bytes alone, where a repair or a fresh start would destroy what might still be rescued.
  const std::string garbage(4096, 'x');
  std::ofstream(userDir / "prefs.db", std::ios::binary) << garbage;
  EXPECT_EQ(RunGame("--dump-prefs --user-dir " + userDir.string()).exitCode, 1);
  EXPECT_EQ(ReadFile(userDir / "prefs.db"), garbage);
  // A single directory entry means that no backup, lock or second database was left beside the
  // file.
  EXPECT_EQ(std::distance(fs::directory_iterator(userDir), fs::directory_iterator()), 1) << "the store was moved or joined";
}

TEST_F(HeadlessRun, UnknownLanguageIsAnErrorThatChangesNothing) {
  // The store is filled beforehand so that there is something to lose: the dump at the end must
  // still show FR and no other key.
  StoreLanguage(userDir, "FR");
  const RunResult run = RunGame("--headless --frames 1 --language Klingon --user-dir " + userDir.string(), "", "2>&1");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("German, Deutsch, GE"), std::string::npos) << run.output;
  EXPECT_EQ(RunGame("--dump-prefs --user-dir " + userDir.string()).output, "LANG\tstring\tFR\n");
}

TEST_F(HeadlessRun, SettingsFromAFifoAreRefusedAndSigtermEndsTheRunWithProgressSaved) {
  namespace fs = std::filesystem;
  fs::create_directories(userDir);
  const std::string fifo = (userDir / "settings.fifo").string(), user = userDir.string();
  // Nobody opens this FIFO for writing, so a plain open for reading would block the game for good.
  // It has to look at the kind of file before it reads.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // RunGame would wait for an end that never comes by itself, and it would not reveal the process
  // id. Fork and exec give the test the id it needs to send the signal to the game itself and not
  // to a shell.
  const pid_t game = ::fork();
  // On success execl does not return, so the line after it runs only when the binary could not be
  // started. _exit then ends the child without the exit handlers and buffered output that it
  // inherited from the test process.
  if (game == 0) {
    std::freopen("/dev/null", "w", stderr);
    ::execl(VB_GAME_BINARY, VB_GAME_BINARY, "--headless", "--remote-settings", fifo.c_str(), "--user-dir", user.c_str(),
            "--language", "German", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_GT(game, 0);
  // An open-ended run: it plays until the signal. The log says when the settings were refused.
  bool refused = false;
  // At most 2000 waits of 10 ms, about 20 s, for the line to appear. The log may not exist at
  // first; ReadFile then gives an empty string and the loop goes on.
  for (int i = 0; i < 2000 && !refused; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    refused = ReadFile(userDir / "vroomball.log").find("is not a regular file") != std::string::npos;
  }
  // An expectation and not an assertion: returning here would skip the signal and the wait below
  // and leave a game running without end.
  EXPECT_TRUE(refused);
  ::kill(game, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(game, &status, 0), game);
  // Without a handler of the game's own, SIGTERM would end the process and WIFEXITED would be
  // false. A normal exit, the closing log line and the stored GE together show an orderly
  // shutdown.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal instead of stopping";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(ReadFile(userDir / "vroomball.log").find("stopped after"), std::string::npos);
  EXPECT_EQ(RunGame("--dump-prefs --user-dir " + user).output, "LANG\tstring\tGE\n");
}

/// The report of a simulation without its speed, which depends on the machine.
nlohmann::json MatchesOf(const std::filesystem::path& report) {
  // The last argument turns parse exceptions off, so a missing or broken report gives a discarded
  // value. It is returned untouched, because indexing a discarded value would throw.
  nlohmann::json doc = nlohmann::json::parse(ReadFile(report), nullptr, false);
  if (doc.is_discarded()) return doc;
  doc["summary"].erase("speed");
  return doc;
}

TEST_F(HeadlessRun, ASeededMatchPausedForTenSecondsEndsAsTheSameMatch) {
  // Escape in play and again ten seconds (600 frames) later: the match, frame by frame, is the one played straight.
  const std::filesystem::path script = userDir.string() + "-pause.txt";
  // The script lies beside the user folder, not in it, so TearDown does not cover it and the test
  // removes it itself.
  std::ofstream(script) << "12 cancel\n22 cancel\n";
  const auto play = [this](const std::string& extra, const std::string& name) {
    const std::filesystem::path folder = userDir / name;
    const RunResult run = RunGame(
        "--simulate 1 --seed 4 --user-dir " + folder.string() + " --report " + (folder / "r.json").string() + extra, "", "2>&1");
    // The lambda returns a value, so the ASSERT macros, which return nothing, cannot be used in
    // it.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return std::make_pair(run.output, MatchesOf(folder / "r.json"));
  };
  const auto [straightLog, straight] = play("", "straight");
  const auto [pausedLog, paused] = play(" --input-script " + script.string(), "paused");
  std::filesystem::remove(script);
  EXPECT_NE(pausedLog.find("[Match] paused"), std::string::npos);
  EXPECT_NE(pausedLog.find("[Match] resumed"), std::string::npos);
  const std::regex frames(R"(stopped after (\d+) frames)");
  std::smatch a, b;
  ASSERT_TRUE(std::regex_search(straightLog, a, frames) && std::regex_search(pausedLog, b, frames));
  // The gap between 12 s and 22 s is 600 frames at 60 a second. An exact difference shows that the
  // pause added its own frames and that the match itself grew neither longer nor shorter.
  EXPECT_EQ(std::stoi(b[1]) - std::stoi(a[1]), 600) << "the pause took its frames";
  ASSERT_EQ(paused["matches"].size(), 1u);
  EXPECT_EQ(paused["matches"][0]["stateHash"], straight["matches"][0]["stateHash"]);
  EXPECT_EQ(paused["matches"][0]["userGoals"], straight["matches"][0]["userGoals"]);
  EXPECT_EQ(paused["matches"][0]["cpuGoals"], straight["matches"][0]["cpuGoals"]);
}

TEST_F(HeadlessRun, SimulationPlaysWholeMatchesAlongThePlayersRoadTheSameForTheSameSeed) {
  const std::filesystem::path report = userDir / "report.json";
  const RunResult run = RunGame("--simulate 2 --seed 1 --user-dir " + userDir.string() + " --report " + report.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The line break at the end belongs to the pattern, so a match line with anything after its time
  // is not counted.
  const std::regex match(R"(match [12]: \d-\d, (regulation|overtime), \d+\.\d s\n)");
  EXPECT_EQ(std::distance(std::sregex_iterator(run.output.begin(), run.output.end(), match), std::sregex_iterator()), 2)
      << run.output;
  const std::regex summary(
      R"(simulated 2 matches: \d won, \d lost, \d+\.\d\d goals per match, longest untouched ball \d+\.\d s, \d+× real time\n)");
  EXPECT_TRUE(std::regex_search(run.output, summary)) << run.output;

  const nlohmann::json doc = MatchesOf(report);
  ASSERT_FALSE(doc.is_discarded());
  ASSERT_EQ(doc["matches"].size(), 2u);
  const std::string analytics = ReadFile(userDir / "analytics.jsonl");
  EXPECT_EQ(Count(analytics, "\"event\":\"Round_Started\""), 2u);
  // The closing quote in the searched text keeps longer event names that merely begin with Win or
  // Loss out of the count. Two matches must give two results in any mixture.
  EXPECT_EQ(Count(analytics, "\"event\":\"Win\"") + Count(analytics, "\"event\":\"Loss\""), 2u);
  int goals = 0;
  for (const nlohmann::json& m : doc["matches"]) {
    goals += m["userGoals"].get<int>() + m["cpuGoals"].get<int>();
    // This rebuilds a stretch of the analytics line as it stands in the file, for instance
    // Win","value":null,"params":{"Car":"CAR_SCOUT","CarLevel":0,"CpuScore":1. It ties the report
    // to the analytics and depends on the order of the fields, so reordering them there means
    // changing it here.
    const std::string result = std::string(m["win"].get<bool>() ? "Win" : "Loss") + "\",\"value\":null,\"params\":{\"Car\":\"" +
                               m["car"].get<std::string>() + "\",\"CarLevel\":" + std::to_string(m["carLevel"].get<int>()) +
                               ",\"CpuScore\":" + std::to_string(m["cpuGoals"].get<int>());
    EXPECT_NE(analytics.find(result), std::string::npos) << result;
  }
  // Every entry into a goal volume is reported, counted or not.
  EXPECT_GE(Count(analytics, "\"event\":\"Goal_Scored_"), static_cast<size_t>(goals));

  // The records carry a hash of every frame's car and ball positions in play.
  std::string againAnalytics;
  // Progress stored by one run would change the matches of the next, so each rerun gets a folder
  // that is emptied before and removed after. The analytics are read before that removal.
  const auto rerun = [this, &againAnalytics](int seed) {
    const std::filesystem::path again = userDir.string() + "-again";
    std::filesystem::remove_all(again);
    RunGame("--simulate 2 --seed " + std::to_string(seed) + " --user-dir " + again.string() + " --report " +
            (again / "r.json").string());
    nlohmann::json other = MatchesOf(again / "r.json");
    againAnalytics = ReadFile(again / "analytics.jsonl");
    std::filesystem::remove_all(again);
    return other;
  };
  EXPECT_EQ(rerun(1), doc) << "same seed, same fresh user folder: the same matches, frame by frame";
  // Adverts and gifts go by the clock: a simulation's clock is game time from a fixed start, so even the
  // event times match, however long the run took.
  EXPECT_EQ(againAnalytics, analytics);
  // This call overwrites againAnalytics with the events of seed 2, so it has to come after the
  // comparison above.
  EXPECT_NE(rerun(2)["matches"][0]["stateHash"], doc["matches"][0]["stateHash"]) << "another seed plays another match";
}

TEST_F(HeadlessRun, EveryPlayerModelAndDriverChoicePlaysTheSameForTheSameSeed) {
  struct Row {
    const char* flags;
    bool playerDrives; ///< the player's car is driven; else it stands until pushed
  };
  const Row rows[] = {
      {"--player idle", false},
      {"--player chaser", true},
      {"--player chaser:0.6", true},
      {"--player auto", true},
      {"--player smart", true},
      {"--opponents smart", true},
      {"--player smart --teammate smart", true},
      {"--players 2 --mode together --player smart", true},
      {"--players 2 --mode versus --player smart", true},
      {"--players 2 --mode versus --player idle", false},
  };
  // One hash goes in per row, and a set keeps equal ones once. Its size reaches the number of rows
  // only if no two rows played the same first match.
  std::set<std::string> hashes;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.flags);
    const auto play = [this, &row](const std::string& folder) {
      const std::filesystem::path user = userDir / folder;
      const RunResult run = RunGame("--simulate 2 --league 3 --seed 5 " + std::string(row.flags) + " --user-dir " +
                                    user.string() + " --report " + (user / "r.json").string());
      EXPECT_EQ(run.exitCode, 0) << run.output;
      return MatchesOf(user / "r.json");
    };
    const nlohmann::json first = play("a"), second = play("b");
    ASSERT_EQ(first["matches"].size(), 2u);
    EXPECT_EQ(first["matches"], second["matches"]) << "same seed and flags, the same matches";
    hashes.insert(first["matches"][0]["stateHash"].get<std::string>());
    const double stop = first["summary"]["longestStop"].get<double>();
    // The comparison works in both directions: a driven car must not stand for 20 s, and an idle
    // one must at some time stand at least that long.
    EXPECT_EQ(stop < 20, row.playerDrives) << "longest stop of a car " << stop << " s";
    // The next row uses the folder names a and b again and must not find this row's progress in
    // them.
    std::filesystem::remove_all(userDir);
  }
  EXPECT_EQ(hashes.size(), std::size(rows)) << "each model drives its own way";
}

// Were the two teams equal, 28 or more wins in 40 would come about once in a hundred and twenty runs.
TEST_F(HeadlessRun, ASmartTeamBeatsAClassicTeamInMostMatches) {
  std::filesystem::create_directories(userDir);
  const std::string settings = (userDir / "settings.json").string();
  // At 60 s instead of the usual 180, forty matches take 40 minutes of game time before any
  // overtime, not two hours.
  std::ofstream(settings) << "{\"GameLength\": 60}";
  const std::filesystem::path report = userDir / "r.json";
  const RunResult run = RunGame("--simulate 40 --league 4 --seed 3 --player smart --teammate smart --opponents classic "
                                "--remote-settings " +
                                settings + " --user-dir " + (userDir / "user").string() + " --report " + report.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json doc = MatchesOf(report);
  ASSERT_EQ(doc["matches"].size(), 40u);
  EXPECT_GE(doc["summary"]["won"].get<int>(), 28) << run.output;
}

TEST_F(HeadlessRun, ASimulationSpendsItsWinningsOnTheCarItPlays) {
  const std::filesystem::path report = userDir / "r.json";
  const RunResult run = RunGame("--simulate 30 --seed 1 --user-dir " + userDir.string() + " --report " + report.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json doc = MatchesOf(report);
  // Starting at 0 makes the check fail both when no match is reported and when the car stays at
  // level 0 throughout.
  int highest = 0;
  for (const nlohmann::json& m : doc["matches"]) highest = std::max(highest, m["carLevel"].get<int>());
  EXPECT_GT(highest, 0) << "prizes buy levels";
}

TEST_F(HeadlessRun, SimulationHeldInALeagueStartsAtItsFirstGameAndStaysThere) {
  {
    std::filesystem::create_directories(userDir);
    vb::PreferenceStore store; // a player well on in league 5
    ASSERT_TRUE(store.Open((userDir / "prefs.db").string()));
    // Stored leagues count from 0 while the flag counts from 1: the 4 is league 5, and --league 2
    // is stored as 1. The run must therefore ignore both this league and the game reached in it.
    store.SetInt("USR_LVL", 4);
    store.SetInt("GAME_ID", 3);
    store.SetInt("CNTRL", 1); // on the buttons with no win stored: the first match opens with the controls tutorial
    ASSERT_TRUE(store.Save());
  }
  const RunResult run = RunGame("--simulate 8 --league 2 --seed 3 --user-dir " + userDir.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::regex leagueLine(R"(league (\d+): (\d) of (\d) won\n)");
  std::vector<std::string> leagues;
  for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), leagueLine); it != std::sregex_iterator(); ++it) {
    leagues.push_back((*it)[1]);
    EXPECT_EQ((*it)[3], "8");
  }
  // Exactly one league line is allowed, with all eight matches in it. A run that moved up after a
  // won championship would print a second line and split the eight.
  EXPECT_EQ(leagues, std::vector<std::string>{"2"}) << run.output;
  vb::PreferenceStore store;
  ASSERT_TRUE(store.Open((userDir / "prefs.db").string()));
  EXPECT_EQ(store.GetInt("USR_LVL"), 1) << "a won championship puts the run back into league 2";
  // Leagues count from 1 on the command line, so 0 is refused as a usage error before anything is
  // played.
  EXPECT_EQ(RunGame("--simulate 2 --league 0").exitCode, 2);
}

TEST_F(HeadlessRun, BadFlagExitsWithUsageError) {
  EXPECT_EQ(RunGame("--frames lots").exitCode, 2);
  const RunResult help = RunGame("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
  EXPECT_NE(help.output.find("--simulate"), std::string::npos);
  EXPECT_EQ(RunGame("--simulate 0").exitCode, 2);
  // Stderr is merged in and the text compared whole, so the message must be the only thing
  // printed: the flags are rejected before the game starts to log.
  const RunResult runOnly = RunGame("--headless --frames 1 --league 3", "", "2>&1");
  EXPECT_EQ(runOnly.exitCode, 2);
  EXPECT_EQ(runOnly.output, "vroomball: --league works only with --simulate (see --help)\n");
}

} // namespace
