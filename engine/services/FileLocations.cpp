#include "engine/services/FileLocations.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vb {
namespace {

struct Overrides {
  std::string dataDir;
  std::string userDir;
};

Overrides& State() {
  static Overrides overrides;
  return overrides;
}

// An unset variable and an empty one mean the same thing.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string ExecutableDir() {
  std::error_code error;
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string(".") : exe.parent_path().string();
}

std::string HomeDir() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  const passwd* entry = getpwuid(getuid());
  return entry && entry->pw_dir ? std::string(entry->pw_dir) : std::string(".");
}

std::string DefaultDataDir() {
  std::string fromEnv = Env("VB_DATA_DIR");
  return fromEnv.empty() ? FileLocations::DataDirBeside(ExecutableDir()) : fromEnv;
}

bool IsFolder(const std::string& path) {
  std::error_code ignored;
  return fs::is_directory(path, ignored);
}

std::string DefaultUserDir() {
  // The XDG rules say a relative $XDG_DATA_HOME is invalid and must be ignored.
  std::string xdg = Env("XDG_DATA_HOME");
  if (!xdg.empty() && fs::path(xdg).is_absolute()) return FileLocations::Join(xdg, "vroomball");
  return FileLocations::Join(HomeDir(), ".local/share/vroomball");
}

} // namespace

std::string FileLocations::dataDir() {
  const std::string& chosen = State().dataDir;
  return chosen.empty() ? DefaultDataDir() : chosen;
}

std::string FileLocations::userDir() {
  const std::string& chosen = State().userDir;
  return chosen.empty() ? DefaultUserDir() : chosen;
}

std::string FileLocations::DataDirBeside(std::string_view executableDir) {
  const std::string beside = Join(executableDir, "data");
  if (IsFolder(beside)) return beside;
  // The install rules give the data folder's place relative to the binary's.
  const std::string installed = (fs::path(executableDir) / VB_INSTALLED_DATA_DIR).lexically_normal().string();
  return IsFolder(installed) ? installed : beside;
}

void FileLocations::SetDataDir(std::string path) { State().dataDir = std::move(path); }

void FileLocations::SetUserDir(std::string path) { State().userDir = std::move(path); }

std::string FileLocations::UserDirProblem() {
  const std::string dir = userDir();
  std::error_code error;
  fs::create_directories(dir, error);
  if (error) return "cannot create '" + dir + "': " + error.message();
  if (faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return "'" + dir + "' is read-only";
  return {};
}

std::string FileLocations::Join(std::string_view a, std::string_view b) { return (fs::path(a) / fs::path(b)).string(); }

} // namespace vb
