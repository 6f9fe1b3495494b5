#include "app/Application.h"

#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/services/FileLocations.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Prefs.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace vb {
namespace {

std::atomic<bool> g_quit{false};

void RequestQuit(int) { g_quit = true; }

} // namespace

int Application::Run() {
  if (!PrepareFolders()) return 1;
  if (_options.dumpPrefs) return DumpPrefs();
  return Play();
}

bool Application::PrepareFolders() {
  if (!_options.dataDir.empty()) FileLocations::SetDataDir(_options.dataDir);
  if (!_options.userDir.empty()) FileLocations::SetUserDir(_options.userDir);
  if (!FileLocations::EnsureUserDir()) {
    Log::Error("App", "cannot create the user folder " + FileLocations::userDir());
    return false;
  }
  return true;
}

int Application::DumpPrefs() {
  PreferenceStore store;
  store.Open(PreferenceStore::DefaultPath());
  std::fputs(store.DumpText().c_str(), stdout);
  return 0;
}

int Application::Play() {
  const std::string logPath = FileLocations::Join(FileLocations::userDir(), "vroomball.log");
  if (!Log::SetFile(logPath)) Log::Warning("App", "cannot write the log file " + logPath);
  Log::Info("App", "data folder " + FileLocations::dataDir() + ", user folder " + FileLocations::userDir());

  PreferenceStore store;
  store.Open(PreferenceStore::DefaultPath());
  Prefs::Install(&store);
  if (_options.seed) Random::InitState(*_options.seed);
  Screen::SetSize(_options.windowWidth, _options.windowHeight);

  std::signal(SIGINT, RequestQuit);
  std::signal(SIGTERM, RequestQuit);

  int exitCode = 0;
  {
    World world;
    RegisterScenes(world.scenes());
    world.scenes().LoadSceneAsync(0);
    const bool paced = _options.frames < 0; // an open-ended headless run keeps to real time
    const auto frameTime = std::chrono::duration<double>(_options.fixedDt);
    auto next = std::chrono::steady_clock::now();
    for (int frame = 0; !g_quit && (_options.frames < 0 || frame < _options.frames); ++frame) {
      world.RunFrame(_options.fixedDt);
      if (paced) {
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameTime);
        std::this_thread::sleep_until(next);
      }
    }
    Log::Info("App", "stopped after " + std::to_string(world.time().frameCount) + " frames");
  }
  if (!store.Save()) exitCode = 1;
  Prefs::Install(nullptr);
  Log::SetFile("");
  return exitCode;
}

} // namespace vb
