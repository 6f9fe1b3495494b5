#include "engine/services/PreferenceStore.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

struct RunResult {
  int exitCode = -1;
  std::string output;
};

/// Runs the game binary with arguments (none of them from outside the test) and collects stdout.
RunResult RunGame(const std::string& arguments, const std::string& environment = "") {
  const std::string command = environment + " " + std::string(VB_GAME_BINARY) + " " + arguments + " 2>/dev/null";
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

TEST_F(HeadlessRun, BadFlagExitsWithUsageError) {
  EXPECT_EQ(RunGame("--frames lots").exitCode, 2);
  const RunResult help = RunGame("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
}

} // namespace
