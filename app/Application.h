#pragma once

#include "app/CommandLine.h"

namespace vb {

/// Sets up the folders, the log, the preference store and the world, then runs the frame loop.
class Application {
public:
  explicit Application(CommandLine options) : _options(std::move(options)) {}
  /// Runs the game; returns the process exit code.
  int Run();

private:
  bool PrepareFolders();
  int DumpPrefs();
  int Play();

  CommandLine _options;
};

} // namespace vb
