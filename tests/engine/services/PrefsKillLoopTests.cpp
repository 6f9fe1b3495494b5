// Kills a process in the middle of saving, again and again, and checks that the file always holds one
// whole saved iteration: the last one the writer reported, or the one it was saving when it died.
#include "engine/core/Log.h"
#include "engine/services/PreferenceStore.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/engine/services/WriterIteration.h"
#include "tests/engine/services/WriterProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>

namespace vb {
namespace {

constexpr int KILL_RUNS = 40;
constexpr int MAX_KILL_DELAY_US = 30000;

TEST(PrefsKillLoopTest, KilledWriterLeavesTheLastReportedOrTheNextIteration) {
  test::TempFolder folder;
  const std::string path = folder.File("prefs.db");
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> progress(1, 3);
  std::uniform_int_distribution<int> delayUs(0, MAX_KILL_DELAY_US);
  int keptLast = 0;
  int keptNext = 0;
  int previous = 0;

  for (int run = 0; run < KILL_RUNS; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const std::optional<int> killedAt = test::RunAndKill(VB_PREFS_WRITER, path, progress(random), delayUs(random));
    ASSERT_TRUE(killedAt) << "the writer stopped reporting or ended on its own";
    const int reported = *killedAt;

    LogCapture capture;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(path));
    for (const LogCapture::Line& line : capture.lines()) EXPECT_LT(line.level, LogLevel::Warning) << line.message;
    const int saved = store.GetInt(test::WRITER_COUNT_KEY);
    ASSERT_TRUE(saved == reported || saved == reported + 1) << "saved " << saved << ", reported " << reported;
    PreferenceStore expected;
    test::SetWriterIteration(expected, saved);
    ASSERT_EQ(store.DumpText(), expected.DumpText()) << "keys from different iterations";
    EXPECT_GT(saved, previous);
    previous = saved;
    (saved == reported ? keptLast : keptNext)++;
  }

  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
  std::printf("kill runs %d: kept the last reported iteration %d times, the one being saved %d times; "
              "%d iterations saved in all\n",
              KILL_RUNS, keptLast, keptNext, previous);
  RecordProperty("keptLast", keptLast);
  RecordProperty("keptNext", keptNext);
}

} // namespace
} // namespace vb
