#pragma once

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vb::test {

/// Only guards against a hung child; the writers print within milliseconds.
inline constexpr int READ_GIVE_UP_MS = 10000;

/// A writer as a child process whose stdout (one number per line) is read through a pipe; killed when the
/// object goes.
class WriterProcess {
public:
  /// Starts `program` with the store file as its one argument.
  WriterProcess(const char* program, const std::string& storePath) {
    int fds[2];
    if (pipe(fds) != 0) return;
    _pid = fork();
    if (_pid == 0) {
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      close(fds[1]);
      execl(program, program, storePath.c_str(), static_cast<char*>(nullptr));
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
    while (ReadSome(READ_GIVE_UP_MS)) {}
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

/// One round of a kill loop: runs `program` on the store file until it has reported `reports` more
/// iterations, lets it go on for `pauseUs` microseconds, kills it and returns the last iteration it reported;
/// nothing when the writer stopped reporting or ended before it was killed.
inline std::optional<int> RunAndKill(const char* program, const std::string& storePath, int reports, int pauseUs) {
  WriterProcess writer(program, storePath);
  if (!writer.AwaitReports(reports)) return std::nullopt;
  std::this_thread::sleep_for(std::chrono::microseconds(pauseUs));
  if (!writer.Kill()) return std::nullopt;
  return writer.LastReported();
}

} // namespace vb::test
