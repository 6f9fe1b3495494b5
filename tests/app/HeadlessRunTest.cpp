#include "engine/services/PreferenceStore.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

struct RunResult {
  int exitCode = -1;
  std::string output;
};

/// Runs the game binary with arguments (none of them from outside the test) and collects stdout, and
/// stderr too when `errors` is "2>&1".
RunResult RunGame(const std::string& arguments, const std::string& environment = "", const std::string& errors = "2>/dev/null") {
  const std::string command = environment + " " + std::string(VB_GAME_BINARY) + " " + arguments + " " + errors;
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) result.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class HeadlessRun : public ::testing::Test {
protected:
  void SetUp() override {
    userDir = std::filesystem::temp_directory_path() / ("vroomball-app-" + std::to_string(::getpid()));
    std::filesystem::remove_all(userDir);
  }
  void TearDown() override { std::filesystem::remove_all(userDir); }
  std::filesystem::path userDir;
};

TEST_F(HeadlessRun, RunsTheFramesAndWritesItsLog) {
  const RunResult run = RunGame("--headless --frames 90 --fixed-dt 0.02 --seed 1 --user-dir " + userDir.string());
  EXPECT_EQ(run.exitCode, 0);
  const std::string log = ReadFile(userDir / "vroomball.log");
  EXPECT_NE(log.find("stopped after 90 frames"), std::string::npos) << log;
}

TEST_F(HeadlessRun, FirstStartInGermanBootsIntoTheGameAndStoresTheLanguage) {
  const RunResult run = RunGame("--headless --frames 150 --fixed-dt 0.02 --user-dir " + userDir.string(),
                                "env -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8");
  EXPECT_EQ(run.exitCode, 0);
  const std::string log = ReadFile(userDir / "vroomball.log");
  EXPECT_NE(log.find("Loading language: German.json"), std::string::npos) << log;
  EXPECT_NE(log.find("Data loaded, dictionary contains: "), std::string::npos) << log;
  EXPECT_NE(log.find("loading scene 'Game'"), std::string::npos) << log;
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  const RunResult prefs = RunGame("--dump-prefs --user-dir " + userDir.string());
  EXPECT_NE(prefs.output.find("LANG\tstring\tGE\n"), std::string::npos) << prefs.output;
}

TEST_F(HeadlessRun, DumpPrefsPrintsSortedTypedLines) {
  {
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

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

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
  const fs::perms LIST = READ | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  const Row rows[] = {
      {"read-only folder", LIST, READ, "", "French.json"},
      {"read-only prefs.db", fs::perms::all, READ, "", "French.json"},
      {"folder under a file", fs::perms::all, READ, "prefs.db/user", "English.json"},
  };
  // Root writes anything: the game then runs as nobody, for whom the permissions hold.
  const std::string asPlayer = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove_all(userDir);
    StoreLanguage(userDir, "FR");
    fs::permissions(userDir / "prefs.db", row.file);
    fs::permissions(userDir, row.folder);
    const RunResult run = RunGame("--headless --frames 120 --fixed-dt 0.02 --user-dir " + (userDir / row.userDir).string(),
                                  asPlayer, "2>&1");
    fs::permissions(userDir, fs::perms::all);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Count(run.output, "progress will not be saved"), 1u) << run.output;
    EXPECT_EQ(Count(run.output, "ERROR"), 0u) << run.output;
    EXPECT_NE(run.output.find(std::string("Loading language: ") + row.language), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("stopped after 120 frames"), std::string::npos) << run.output;
  }
}

TEST_F(HeadlessRun, DumpPrefsOnlyReads) {
  namespace fs = std::filesystem;
  const RunResult none = RunGame("--dump-prefs --user-dir " + userDir.string());
  EXPECT_EQ(none.exitCode, 0);
  EXPECT_EQ(none.output, "");
  EXPECT_FALSE(fs::exists(userDir)) << "a folder was made";

  fs::create_directories(userDir);
  const std::string garbage(4096, 'x');
  std::ofstream(userDir / "prefs.db", std::ios::binary) << garbage;
  EXPECT_EQ(RunGame("--dump-prefs --user-dir " + userDir.string()).exitCode, 1);
  EXPECT_EQ(ReadFile(userDir / "prefs.db"), garbage);
  EXPECT_EQ(std::distance(fs::directory_iterator(userDir), fs::directory_iterator()), 1) << "the store was moved or joined";
}

TEST_F(HeadlessRun, UnknownLanguageIsAnErrorThatChangesNothing) {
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
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const pid_t game = ::fork();
  if (game == 0) {
    std::freopen("/dev/null", "w", stderr);
    ::execl(VB_GAME_BINARY, VB_GAME_BINARY, "--headless", "--remote-settings", fifo.c_str(), "--user-dir", user.c_str(),
            "--language", "German", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_GT(game, 0);
  // An open-ended run: it plays until the signal. The log says when the settings were refused.
  bool refused = false;
  for (int i = 0; i < 2000 && !refused; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    refused = ReadFile(userDir / "vroomball.log").find("is not a regular file") != std::string::npos;
  }
  EXPECT_TRUE(refused);
  ::kill(game, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(game, &status, 0), game);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal instead of stopping";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(ReadFile(userDir / "vroomball.log").find("stopped after"), std::string::npos);
  EXPECT_EQ(RunGame("--dump-prefs --user-dir " + user).output, "LANG\tstring\tGE\n");
}

TEST_F(HeadlessRun, BadFlagExitsWithUsageError) {
  EXPECT_EQ(RunGame("--frames lots").exitCode, 2);
  const RunResult help = RunGame("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
}

} // namespace
