// Renders the real match scene in a 1280x720 window during a demo match (the computer drives every
// car: cars, ball, arena, match interface, skid marks and particles) for a number of frames per quality
// level from a few seconds after kick-off, and reports the frame times of each level. The levels take
// turns in short blocks over the same stretch of play, so each sees the same scenes; the first frames
// after a switch are not timed. One line per level reads "<level> frame ms: mean X p95 Y max Z"; with
// more than one level the last line compares High's p95 with Low's. Each level's line also gives the
// CPU time its frames took over all threads (the rasteriser's too), steadier on a busy machine. Run it under Xvfb where there is
// no display.
//   bench_render [--frames N] [--quality low|medium|high|all] [--screenshot PATH]

#include "bench/common/BenchGame.h"
#include "engine/core/World.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

/// Milliseconds since the kernel started this process (clock-tick resolution).
double MillisecondsSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // Field 22 (start time in clock ticks since boot) comes 20 fields after the command's closing parenthesis.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  for (int i = 3; i < 22; ++i) fields >> field;
  unsigned long long startTicks = 0;
  fields >> startTicks;
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
  return nowMs - static_cast<double>(startTicks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

constexpr int BLOCK_FRAMES = 20;  ///< frames a level draws before the next takes its turn
constexpr int UNTIMED_FRAMES = 2; ///< at the start of each block

struct Options {
  int frames = 600; ///< timed frames per level
  std::vector<vb::RenderQuality> levels{vb::RenderQuality::Low, vb::RenderQuality::Medium, vb::RenderQuality::High};
  std::string screenshot;
};

/// Frame times of one level and what it drew last.
struct LevelRun {
  vb::RenderQuality level;
  std::vector<double> frameMs;
  double cpuMs = 0; ///< process CPU time of the timed frames, every thread
  vb::RenderStats lastStats;
};

/// Milliseconds of CPU this process has used, every thread.
double ProcessCpuMs() {
  timespec used{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
  return static_cast<double>(used.tv_sec) * 1000.0 + static_cast<double>(used.tv_nsec) / 1e6;
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--frames")
      options.frames = std::max(1, std::atoi(argv[i + 1]));
    else if (flag == "--screenshot")
      options.screenshot = argv[i + 1];
    else if (flag == "--quality" && std::string(argv[i + 1]) != "all") {
      if (const auto level = vb::QualityFromName(argv[i + 1]))
        options.levels = {*level};
      else
        std::fprintf(stderr, "bench_render: unknown quality %s, measuring all\n", argv[i + 1]);
    }
  }
  return options;
}

/// Prints a level's figures; returns its p95.
double Report(const LevelRun& run) {
  const char* name = vb::QualityName(run.level).data();
  int opaque = 0, blended = 0, culled = 0, casters = 0;
  for (const vb::RenderStats::Pass& pass : run.lastStats.passes) {
    opaque += pass.opaque;
    blended += pass.blended;
    culled += pass.culled;
    casters += pass.casters;
  }
  std::printf("%s last frame: %d opaque and %d blended draws, %d culled, %d shadow casters, %zu interface triangles\n", name,
              opaque, blended, culled, casters, run.lastStats.overlayTriangles);
  const double mean = std::accumulate(run.frameMs.begin(), run.frameMs.end(), 0.0) / static_cast<double>(run.frameMs.size());
  std::vector<double> sorted = run.frameMs;
  std::sort(sorted.begin(), sorted.end());
  const double p95 = sorted[std::min(sorted.size() - 1, static_cast<size_t>(0.95 * static_cast<double>(sorted.size())))];
  std::printf("%s frame ms: mean %.2f p95 %.2f max %.2f cpu %.2f\n", name, mean, p95, sorted.back(),
              run.cpuMs / static_cast<double>(run.frameMs.size()));
  return p95;
}

} // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  vb::BenchGame game("bench-render", 1, true);
  vb::GameSession& session = game.session();
  if (!session.hasWindow()) {
    std::fprintf(stderr, "bench_render: no window (run it under xvfb-run)\n");
    return 1;
  }
  if (!game.StartDemoMatch()) {
    std::fprintf(stderr, "bench_render: the match did not start\n");
    return 1;
  }
  // Past the faceoff camera's hold, with the cars under way and marks on the floor.
  session.RunUntil([] { return false; }, 4);
  vb::World& world = session.world();
  vb::RenderSystem& render = session.render();

  using Clock = std::chrono::steady_clock;
  std::vector<LevelRun> runs;
  for (vb::RenderQuality level : options.levels) runs.push_back({level, {}, 0, {}});
  bool firstTimed = true;
  for (int block = 0; runs.back().frameMs.size() < static_cast<size_t>(options.frames); ++block) {
    LevelRun& run = runs[static_cast<size_t>(block) % runs.size()];
    render.SetQuality(run.level);
    for (int frame = 0; frame < BLOCK_FRAMES && run.frameMs.size() < static_cast<size_t>(options.frames); ++frame) {
      const bool last = &run == &runs.back() && run.frameMs.size() + 1 == static_cast<size_t>(options.frames);
      if (last && !options.screenshot.empty()) render.RequestScreenshot(options.screenshot);
      const double cpuStart = ProcessCpuMs();
      const auto start = Clock::now();
      world.RunFrame(1.0 / 60.0);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      if (frame < UNTIMED_FRAMES) continue;
      run.frameMs.push_back(ms);
      run.cpuMs += ProcessCpuMs() - cpuStart;
      run.lastStats = render.stats();
      if (firstTimed) std::printf("start to first timed frame: %.0f ms\n", MillisecondsSinceProcessStart());
      firstTimed = false;
    }
  }
  std::map<vb::RenderQuality, double> p95s;
  for (const LevelRun& run : runs) p95s[run.level] = Report(run);
  if (p95s.count(vb::RenderQuality::Low) && p95s.count(vb::RenderQuality::High))
    std::printf("high p95 / low p95: %.2f\n", p95s[vb::RenderQuality::High] / p95s[vb::RenderQuality::Low]);
  return 0;
}
