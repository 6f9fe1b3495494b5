// Renders a scene of match complexity in a 1280x720 window for a number of frames and reports the
// frame times; the last line reads "frame ms: mean X p95 Y". Run it under Xvfb where there is no display.
//   bench_render [--frames N] [--screenshot PATH]

#include "bench/render/BenchScene.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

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
  auto window = vb::Window::Open({"bench_render", 1280, 720, false, false});
  if (!window) {
    std::fprintf(stderr, "bench_render: no window (run it under xvfb-run)\n");
    return 1;
  }
  auto backend = vb::GlRenderBackend::Create(*window);
  if (!backend) return 1;
  vb::RenderSystem render(std::move(backend));
  vb::World world;
  world.AddSystem(*window);
  world.AddSystem(render);
  vb::BenchScene::Build();

  using Clock = std::chrono::steady_clock;
  std::vector<double> frameMs;
  frameMs.reserve(static_cast<size_t>(options.frames));
  for (int frame = 0; frame < options.frames; ++frame) {
    if (frame + 1 == options.frames && !options.screenshot.empty()) render.RequestScreenshot(options.screenshot);
    const auto start = Clock::now();
    world.RunFrame(1.0 / 60.0);
    frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (frame == 0) std::printf("start to first frame: %.0f ms\n", MillisecondsSinceProcessStart());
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
  std::printf("frame ms: mean %.2f p95 %.2f\n", mean, p95);
  return 0;
}
