#pragma once

#include "app/CommandLine.h"

#include <memory>

namespace vb {

class RenderBackend;
class UnattendedSession;
class RenderSystem;
class Window;
class World;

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
  /// Opens the window and its drawing backend; the null backend headless or when no window opens.
  std::unique_ptr<RenderBackend> OpenDisplay(std::unique_ptr<Window>& window);
  /// True until the frame count is reached or a quit is asked for (signal or closed window).
  bool KeepRunning(int frame, const Window* window) const;
  /// Runs the frame loop until the frame count or a quit; false when a requested screenshot failed.
  bool RunFrames(World& world, Window* window, RenderSystem& render);

  CommandLine _options;
  const UnattendedSession* _unattended = nullptr; ///< the demo or simulation of the running frame loop, if any
};

} // namespace vb
