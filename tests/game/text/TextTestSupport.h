#pragma once

#include "engine/core/World.h"
#include "engine/services/FileLocations.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Prefs.h"
#include "engine/services/WebRequestSystem.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Tovi::test {

/// A temporary user folder with its own preference store installed, and a data folder (the repo's
/// content/data unless told otherwise). Declare it before the World so it outlives the scene.
class TextTestEnv {
public:
  explicit TextTestEnv(std::string dataDir = VB_CONTENT_DATA_DIR) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vb-text-XXXXXX").string();
    if (mkdtemp(pattern.data())) _root = pattern;
    vb::FileLocations::SetUserDir(_root + "/user");
    vb::FileLocations::SetDataDir(dataDir.empty() ? _root + "/data" : std::move(dataDir));
    std::filesystem::create_directories(_root + "/data");
    _store.Open(vb::PreferenceStore::DefaultPath());
    _previous = vb::Prefs::Install(&_store);
  }
  ~TextTestEnv() {
    vb::Prefs::Install(_previous);
    _store.Close();
    vb::FileLocations::SetUserDir("");
    vb::FileLocations::SetDataDir("");
    std::error_code ignored;
    if (!_root.empty()) std::filesystem::remove_all(_root, ignored);
  }
  TextTestEnv(const TextTestEnv&) = delete;
  TextTestEnv& operator=(const TextTestEnv&) = delete;

  /// The installed store.
  vb::PreferenceStore& store() { return _store; }
  /// Writes a file into the data folder (only meaningful with an empty dataDir, the temporary one).
  void WriteData(const std::string& name, const std::string& text) const {
    std::ofstream(vb::FileLocations::Join(vb::FileLocations::dataDir(), name), std::ios::binary) << text;
  }
  /// What a fresh store on the same file reads under the key: proves the value was saved.
  std::string SavedString(const std::string& key) const {
    vb::PreferenceStore reread;
    reread.Open(vb::PreferenceStore::DefaultPath());
    return reread.GetString(key, "<absent>");
  }

private:
  std::string _root;
  vb::PreferenceStore _store;
  vb::PreferenceStore* _previous = nullptr;
};

/// Sets the locale variables the system language is read from, and puts them back afterwards.
class ScopedLocale {
public:
  explicit ScopedLocale(const char* lcAll) {
    for (const char* name : NAMES) {
      const char* value = std::getenv(name);
      _saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
    if (lcAll) setenv("LC_ALL", lcAll, 1);
  }
  ~ScopedLocale() {
    for (const auto& [name, value] : _saved) {
      if (value)
        setenv(name, value->c_str(), 1);
      else
        unsetenv(name);
    }
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
  static constexpr const char* NAMES[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::pair<const char*, std::optional<std::string>>> _saved;
};

/// A world whose frames complete web requests, the way the service reads its language files.
class TextWorld : public vb::World {
public:
  TextWorld() { AddSystem(_web); }
  /// Stops (or resumes) handing finished web requests to the frames, as if the reads took that long.
  void HoldWebRequests(bool hold) {
    if (hold)
      RemoveSystem(_web);
    else
      AddSystem(_web);
  }

private:
  vb::WebRequestSystem _web;
};

/// Runs frames until `done` holds (a bounded number; the pause lets worker threads finish).
inline bool RunUntil(vb::World& world, const std::function<bool()>& done, int maxFrames = 1000) {
  for (int frame = 0; frame < maxFrames && !done(); ++frame) {
    world.RunFrame(0.02);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

} // namespace Tovi::test
