// Plays a full 180-s match headless at 1/60-s frames through the real boot and game scenes, the
// computer driving every car, three times in fresh sessions, and reports how fast it ran. Goals do not
// end the match early here, so every run simulates the whole clock. Each run prints "match speed: N×
// real time" every 30 simulated seconds, its heap allocations per simulated second (every operator new
// counted) and its own speed; then "peak memory: N MiB" (the process's peak over the first match, what one
// match needs), and last the median speed of the three.
//   bench_match [--seed N]

#include "bench/common/BenchGame.h"
#include "bench/common/HeapCount.h"
#include "engine/core/World.h"
#include "game/match/Gameplay_Driving.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double FRAME = 1.0 / 60.0;
constexpr int REPORT_EVERY_FRAMES = 30 * 60;
constexpr int RUNS = 3;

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

/// Plays one match; its speed in simulated seconds per real second, or a negative number when it did not start.
double Run(uint32_t seed) {
  vb::BenchGame game("bench-match", seed, false);
  Tovi::Gameplay_Driving* director = game.StartDemoMatch();
  if (!director) {
    std::fprintf(stderr, "bench_match: the match did not start\n");
    return -1;
  }
  director->_winScore = INT_MAX;
  vb::World& world = game.session().world();
  const Clock::time_point start = Clock::now();
  const long allocationsBefore = vb::HeapCount::allocations();
  int frames = 0;
  while (director->isPlaying()) {
    world.RunFrame(FRAME);
    if (++frames % REPORT_EVERY_FRAMES == 0) PrintSpeed(frames * FRAME, start);
  }
  const double real = std::chrono::duration<double>(Clock::now() - start).count();
  const double simulated = frames * FRAME;
  const long allocations = vb::HeapCount::allocations() - allocationsBefore;
  std::printf("simulated %.1f s, score %d-%d\n", simulated, director->_userGoals, director->_cpuGoals);
  std::printf("heap allocations: %ld (%.1f per simulated second)\n", allocations, static_cast<double>(allocations) / simulated);
  PrintSpeed(simulated, start);
  return real > 0 ? simulated / real : 0;
}

} // namespace

int main(int argc, char** argv) {
  uint32_t seed = 1;
  for (int i = 1; i + 1 < argc; i += 2)
    if (std::strcmp(argv[i], "--seed") == 0) seed = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
  // A match takes a fraction of a second, so one run is at the mercy of the machine's other work: the
  // median of three is the figure.
  std::array<double, RUNS> speeds{};
  double peak = 0;
  for (double& speed : speeds) {
    if ((speed = Run(seed)) < 0) return 1;
    if (peak == 0) peak = PeakMiB();
  }
  std::printf("peak memory: %.1f MiB\n", peak);
  std::sort(speeds.begin(), speeds.end());
  std::printf("match speed: %.0f× real time\n", speeds[RUNS / 2]);
  return 0;
}
