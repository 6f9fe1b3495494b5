// Runs the real scenes headless, as `vroomball --headless` does: the boot scene until the "Game" scene is
// up, a warm-up, then timed frames of the menu at 60 Hz. Prints the frame time of each of three runs, the
// peak resident size of the process, and last the median frame time.

#include "app/CommandLine.h"
#include "app/Platform.h"
#include "content/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/FileLocations.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Prefs.h"

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int RUNS = 3;
constexpr int MAX_BOOT_FRAMES = 600;
constexpr int WARM_UP_FRAMES = 120;
constexpr int DEFAULT_FRAMES = 20000;
constexpr double FRAME_TIME = 1.0 / 60.0;

/// Microseconds per menu frame over `frames` frames of a freshly booted game.
double RunMenu(int frames, const vb::CommandLine& options) {
  vb::PreferenceStore store;
  store.Open(vb::PreferenceStore::DefaultPath());
  vb::Prefs::Install(&store);
  vb::Random::InitState(1);
  const auto audio = vb::AudioSystem::Create(vb::AudioMode::Silent);
  double microseconds = 0;
  {
    vb::RenderSystem render(std::make_unique<vb::NullRenderBackend>(vb::NullPasses::Skip));
    vb::World world;
    world.SetHasView(false);
    const std::atomic<bool> stop{false};
    vb::Platform platform(world, options, render, false, stop);
    world.AddSystem(*audio);
    world.AddSystem(render);
    RegisterScenes(world.scenes());
    world.scenes().LoadSceneAsync(0);
    for (int frame = 0; frame < MAX_BOOT_FRAMES && world.scenes().activeScene().name() != "Game"; ++frame)
      world.RunFrame(FRAME_TIME);
    if (world.scenes().activeScene().name() != "Game") {
      std::fprintf(stderr, "the game scene did not load\n");
      std::exit(1);
    }
    for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) world.RunFrame(FRAME_TIME);
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) world.RunFrame(FRAME_TIME);
    microseconds = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / frames;
    world.RemoveSystem(render);
    world.RemoveSystem(*audio);
  }
  vb::Prefs::Install(nullptr);
  return microseconds;
}

} // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1000, std::atoi(argv[1])) : DEFAULT_FRAMES;
  std::string folder = (std::filesystem::temp_directory_path() / "vb-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 1;
  vb::FileLocations::SetUserDir(folder);
  vb::FileLocations::SetDataDir(VB_DATA_DIR);
  vb::Screen::SetSize(1280, 720);
  vb::CommandLine options;
  options.headless = true;
  options.frames = frames; // a counted run: web requests complete in lockstep, as in `--frames N`

  std::array<double, RUNS> times{};
  for (double& time : times) {
    time = RunMenu(frames, options);
    std::printf("menu: %d frames at %.1f us each\n", frames, time);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak resident size: %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  std::sort(times.begin(), times.end());
  std::printf("headless frame: %.1f us\n", times[RUNS / 2]);
  return 0;
}
