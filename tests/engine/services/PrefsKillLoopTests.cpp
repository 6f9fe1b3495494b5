// Kills a process in the middle of saving, again and again, and checks that the file always holds one
// whole saved iteration: the last one the writer reported, or the one it was saving when it died.
#include "engine/core/Log.h"
#include "engine/services/PreferenceStore.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/engine/services/WriterIteration.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vb {
namespace {

constexpr int KILL_RUNS = 40;
constexpr int MAX_KILL_DELAY_US = 30000;
// Only guards against a hung child; the writer prints within milliseconds.
constexpr int READ_GIVE_UP_MS = 10000;

// The writer as a child process whose stdout is read through a pipe; killed when the object goes.
class WriterProcess {
public:
  explicit WriterProcess(const std::string& storePath) {
    int fds[2];
    if (pipe(fds) != 0) return;
    _pid = fork();
    if (_pid == 0) {
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      close(fds[1]);
      execl(VB_PREFS_WRITER, VB_PREFS_WRITER, storePath.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    _out = fds[0];
  }
  ~WriterProcess() {
    Kill();
    if (_out >= 0) close(_out);
  }
  WriterProcess(const WriterProcess&) = delete;
  WriterProcess& operator=(const WriterProcess&) = delete;

  /// Reads until this many more iterations were reported; false when the output ended first.
  bool AwaitReports(int count) {
    int target = _reports + count;
    while (_reports < target)
      if (!ReadSome(READ_GIVE_UP_MS)) return false;
    return true;
  }
  /// Sends SIGKILL and reaps the child; true when it died of that signal (not by exiting on its own).
  bool Kill() {
    if (_pid <= 0) return false;
    kill(_pid, SIGKILL);
    int status = 0;
    waitpid(_pid, &status, 0);
    _pid = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }
  /// Reads what the dead child left in the pipe; returns the last iteration it reported (0 for none).
  int LastReported() {
    while (ReadSome(READ_GIVE_UP_MS)) {
    }
    return _last;
  }

private:
  bool ReadSome(int timeoutMs) {
    pollfd poller{_out, POLLIN, 0};
    if (_out < 0 || poll(&poller, 1, timeoutMs) <= 0) return false;
    char buffer[4096];
    ssize_t got = read(_out, buffer, sizeof buffer);
    if (got <= 0) return false;
    _pending.append(buffer, static_cast<size_t>(got));
    for (size_t end; (end = _pending.find('\n')) != std::string::npos; _pending.erase(0, end + 1)) {
      _last = std::stoi(_pending.substr(0, end));
      ++_reports;
    }
    return true;
  }

  pid_t _pid = -1;
  int _out = -1;
  std::string _pending;
  int _reports = 0;
  int _last = 0;
};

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
    WriterProcess writer(path);
    ASSERT_TRUE(writer.AwaitReports(progress(random))) << "the writer stopped reporting";
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ASSERT_TRUE(writer.Kill()) << "the writer ended before it was killed";
    const int reported = writer.LastReported();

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
