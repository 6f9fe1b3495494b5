// Plays one full 180-s match headless at 1/60-s frames through the real boot and game scenes, the
// computer driving every car, and reports how fast it ran. Goals do not end the match early here, so
// every run simulates the whole clock. Prints "match speed: N× real time" every 30 simulated seconds,
// then "peak memory: N MiB", and last the speed of the whole match.
//   bench_match [--seed N]

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/services/FileLocations.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Prefs.h"
#include "game/frontend/UI.h"
#include "game/match/Gameplay_Driving.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double FRAME = 1.0 / 60.0;
constexpr int REPORT_EVERY_FRAMES = 30 * 60;

void PrintSpeed(double simulated, Clock::time_point since) {
  const double real = std::chrono::duration<double>(Clock::now() - since).count();
  std::printf("match speed: %.0f× real time\n", real > 0 ? simulated / real : 0);
  std::fflush(stdout);
}

double PeakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

int Run(uint32_t seed) {
  vb::Log::SetMinimumLevel(vb::LogLevel::Warning);
  std::string folder = (std::filesystem::temp_directory_path() / "vb-bench-match-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 1;
  vb::FileLocations::SetUserDir(folder);
  vb::FileLocations::SetDataDir(VB_DATA_DIR);
  vb::PreferenceStore store;
  store.Open(vb::PreferenceStore::DefaultPath());
  vb::Prefs::Install(&store);
  vb::Random::InitState(seed);
  Tovi::UI::seedFromClock = false;
  int result = 1;
  {
    vb::CommandLine options;
    options.headless = true;
    options.frames = 0;
    vb::GameSession session(options);
    vb::World& world = session.world();
    Tovi::Gameplay_Driving* director = nullptr;
    Tovi::UI* ui = nullptr;
    const bool atMenu = session.RunUntil(
        [&] {
          director = world.FindFirst<Tovi::Gameplay_Driving>();
          ui = world.FindFirst<Tovi::UI>();
          return director && ui && ui->_mainMenu && ui->_mainMenu->activeInHierarchy();
        },
        30, FRAME);
    if (atMenu) {
      director->_autoPilot = true;
      director->_winScore = INT_MAX;
      ui->OnPlayPressed();
      if (session.RunUntil([&] { return director->isPlaying(); }, 30, FRAME)) {
        const Clock::time_point start = Clock::now();
        int frames = 0;
        while (director->isPlaying()) {
          world.RunFrame(FRAME);
          if (++frames % REPORT_EVERY_FRAMES == 0) PrintSpeed(frames * FRAME, start);
        }
        const double simulated = frames * FRAME;
        std::printf("simulated %.1f s, score %d-%d\n", simulated, director->_userGoals, director->_cpuGoals);
        std::printf("peak memory: %.0f MiB\n", PeakMiB());
        PrintSpeed(simulated, start);
        result = 0;
      }
    }
  }
  vb::Prefs::Install(nullptr);
  store.Close();
  std::filesystem::remove_all(folder);
  if (result != 0) std::fprintf(stderr, "bench_match: the match did not start\n");
  return result;
}

} // namespace

int main(int argc, char** argv) {
  uint32_t seed = 1;
  for (int i = 1; i + 1 < argc; i += 2)
    if (std::strcmp(argv[i], "--seed") == 0) seed = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
  return Run(seed);
}
