#pragma once

#include "engine/core/Ref.h"

#include <chrono>
#include <memory>
#include <string>

namespace vb {

class ChaserPlayer;
struct CommandLine;
class UnattendedRun;

/// The command line's side of `--demo` and `--simulate`: starts the unattended driver (before the first
/// scene loads), prints a line per simulated match, and at the end the summary line and the report.
class UnattendedSession {
public:
  /// Starts the driver when the options ask for an unattended run; otherwise does nothing.
  explicit UnattendedSession(const CommandLine& options);
  ~UnattendedSession();
  UnattendedSession(const UnattendedSession&) = delete;
  UnattendedSession& operator=(const UnattendedSession&) = delete;
  /// True when an unattended run was asked for.
  bool isActive() const { return _active; }
  /// True once a simulation has played all its matches.
  bool isFinished() const;
  /// Prints the summary and writes the report of a simulation; false when the report could not be written.
  bool Finish();

private:
  bool _active = false;
  bool _simulate = false;
  std::string _report;
  Ref<UnattendedRun> _run;
  std::unique_ptr<ChaserPlayer> _chaser; ///< the stand-in at the controls of `--player chaser`
  std::chrono::steady_clock::time_point _started;
};

} // namespace vb
