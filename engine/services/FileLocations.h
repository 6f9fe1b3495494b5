#pragma once

#include <string>
#include <string_view>

namespace vb {

/// The game's two folders: read-only application data and the user's persistent data.
class FileLocations {
public:
  /// The read-only data folder: the override, else $VB_DATA_DIR, else DataDirBeside(the executable's folder).
  static std::string dataDir();
  /// The data folder of a binary in `executableDir`: `data` beside it (a build tree) when that is a folder,
  /// else the installed one (`../share/vroomball` from `bin/`) when that is, else `data` beside it.
  static std::string DataDirBeside(std::string_view executableDir);
  /// The persistent folder: the override, else $XDG_DATA_HOME/vroomball, else ~/.local/share/vroomball.
  static std::string userDir();
  /// Overrides the data folder (command line, tests); an empty path restores the default.
  static void SetDataDir(std::string path);
  /// Overrides the user folder (command line, tests); an empty path restores the default.
  static void SetUserDir(std::string path);
  /// Creates the user folder and its parents if it can; empty when it exists and takes new files, else why
  /// not (no log line: the caller says it once).
  static std::string UserDirProblem();
  /// Joins two path parts with one separator; an absolute second part replaces the first.
  static std::string Join(std::string_view a, std::string_view b);
};

} // namespace vb
