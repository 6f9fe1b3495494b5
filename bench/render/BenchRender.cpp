// Renders the real match scene in a 1280x720 window during a demo match (the computer drives every
// car: cars, ball, arena, match interface, skid marks and particles) for a number of frames from a few
// seconds after kick-off, and reports the frame times; the last line reads "frame ms: mean X p95 Y max Z".
// Run it under Xvfb where there is no display.
//   bench_render [--frames N] [--screenshot PATH]

#include "bench/common/BenchGame.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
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

struct Options {
  int frames = 600;
  std::string screenshot;
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--frames")
      options.frames = std::max(1, std::atoi(argv[i + 1]));
    else if (flag == "--screenshot")
      options.screenshot = argv[i + 1];
  }
  return options;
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
  std::vector<double> frameMs;
  frameMs.reserve(static_cast<size_t>(options.frames));
  for (int frame = 0; frame < options.frames; ++frame) {
    if (frame + 1 == options.frames && !options.screenshot.empty()) render.RequestScreenshot(options.screenshot);
    const auto start = Clock::now();
    world.RunFrame(1.0 / 60.0);
    frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (frame == 0) std::printf("start to first timed frame: %.0f ms\n", MillisecondsSinceProcessStart());
  }

  const vb::RenderStats& stats = render.stats();
  int opaque = 0, blended = 0, culled = 0;
  for (const vb::RenderStats::Pass& pass : stats.passes) {
    opaque += pass.opaque;
    blended += pass.blended;
    culled += pass.culled;
  }
  std::printf("last frame: %d opaque and %d blended draws, %d culled, %zu interface triangles\n", opaque, blended, culled,
              stats.overlayTriangles);
  const double mean = std::accumulate(frameMs.begin(), frameMs.end(), 0.0) / static_cast<double>(frameMs.size());
  std::vector<double> sorted = frameMs;
  std::sort(sorted.begin(), sorted.end());
  const double p95 = sorted[std::min(sorted.size() - 1, static_cast<size_t>(0.95 * static_cast<double>(sorted.size())))];
  std::printf("first frame ms: %.2f\n", frameMs.front());
  std::printf("frame ms: mean %.2f p95 %.2f max %.2f\n", mean, p95, sorted.back());
  return 0;
}
