#pragma once

#include "app/CommandLine.h"

#include <memory>

namespace vb {

/// Sets up the folders, the log, the preference store and the world, then runs the frame loop.
class Application {
public:
  explicit Application(CommandLine options) : _options(std::move(options)) {}
  /// Runs the game; returns the process exit code.
  int Run();

private:
  int DumpPrefs();
  /// Sends the log to vroomball.log in the user folder too, when that folder can be made and written.
  void OpenLogFile();
  int Play();

  CommandLine _options;
};

} // namespace vb
