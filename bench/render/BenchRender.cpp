// Renders the real match scene in a 1280x720 window during a demo match (the computer drives every
// car: cars, ball, arena, match interface, skid marks and particles) for a number of frames per quality
// level from a few seconds after kick-off, and reports the frame times of each level. The levels take
// turns in short blocks over the same stretch of play, so each sees the same scenes; the first frames
// after a switch are not timed. One line per level reads "<level> frame ms: mean X p95 Y max Z"; with
// more than one level the last line compares High's p95 with Low's. With --split the match has two
// players and, on one level (Medium unless told), the single shared view, the split screen side by side
// and stacked take the turns instead; the last line compares each split's p95 with the single view's.
// Run it under Xvfb where there is no display.
//   bench_render [--frames N] [--quality low|medium|high|all] [--split] [--screenshot PATH]

#include "bench/common/BenchGame.h"
#include "engine/core/World.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSystem.h"
#include "game/match/SplitScreen.h"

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

constexpr int BLOCK_FRAMES = 20;  ///< frames a level draws before the next takes its turn
constexpr int UNTIMED_FRAMES = 2; ///< at the start of each block

struct Options {
  int frames = 600; ///< timed frames per level
  std::vector<vb::RenderQuality> levels{vb::RenderQuality::Low, vb::RenderQuality::Medium, vb::RenderQuality::High};
  bool levelGiven = false;
  bool split = false; ///< two players: the single view against the split screens
  std::string screenshot;
};

/// What one turn draws: a quality level and a split-screen layout.
struct Variant {
  std::string name;
  vb::RenderQuality level;
  Tovi::eSplitScreen layout = Tovi::eSplitScreen::Off;
};

/// Frame times of one variant and what it drew last.
struct VariantRun {
  Variant variant;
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
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--split") {
      options.split = true;
      continue;
    }
    if (i + 1 >= argc) break;
    const std::string value = argv[++i];
    if (flag == "--frames")
      options.frames = std::max(1, std::atoi(value.c_str()));
    else if (flag == "--screenshot")
      options.screenshot = value;
    else if (flag == "--quality" && value != "all") {
      if (const auto level = vb::QualityFromName(value)) {
        options.levels = {*level};
        options.levelGiven = true;
      } else {
        std::fprintf(stderr, "bench_render: unknown quality %s, measuring all\n", value.c_str());
      }
    }
  }
  return options;
}

std::vector<Variant> Variants(const Options& options) {
  std::vector<Variant> variants;
  if (!options.split) {
    for (vb::RenderQuality level : options.levels) variants.push_back({std::string(vb::QualityName(level)), level});
    return variants;
  }
  const vb::RenderQuality level = options.levelGiven ? options.levels.front() : vb::RenderQuality::Medium;
  const std::string quality(vb::QualityName(level));
  return {{quality + " single", level, Tovi::eSplitScreen::Off},
          {quality + " side-by-side", level, Tovi::eSplitScreen::SideBySide},
          {quality + " stacked", level, Tovi::eSplitScreen::Stacked}};
}

/// Prints a variant's figures; returns its p95.
double Report(const VariantRun& run) {
  const char* name = run.variant.name.c_str();
  int opaque = 0, blended = 0, culled = 0, casters = 0;
  for (const vb::RenderStats::Pass& pass : run.lastStats.passes) {
    opaque += pass.opaque;
    blended += pass.blended;
    culled += pass.culled;
    casters += pass.casters;
  }
  std::printf(
      "%s last frame: %zu passes, %d opaque and %d blended draws, %d culled, %d shadow casters, %zu interface triangles\n", name,
      run.lastStats.passes.size(), opaque, blended, culled, casters, run.lastStats.overlayTriangles);
  const double mean = std::accumulate(run.frameMs.begin(), run.frameMs.end(), 0.0) / static_cast<double>(run.frameMs.size());
  std::vector<double> sorted = run.frameMs;
  std::sort(sorted.begin(), sorted.end());
  const double p95 = sorted[std::min(sorted.size() - 1, static_cast<size_t>(0.95 * static_cast<double>(sorted.size())))];
  std::printf("%s frame ms: mean %.2f p95 %.2f max %.2f cpu %.2f\n", name, mean, p95, sorted.back(),
              run.cpuMs / static_cast<double>(run.frameMs.size()));
  return p95;
}

/// The closing comparison: High's p95 over Low's, or each split's over the single view's.
void Compare(const std::vector<VariantRun>& runs, const std::vector<double>& p95s, bool split) {
  const auto find = [&](auto matches) -> int {
    for (size_t i = 0; i < runs.size(); ++i)
      if (matches(runs[i].variant)) return static_cast<int>(i);
    return -1;
  };
  if (split) {
    const int single = find([](const Variant& v) { return v.layout == Tovi::eSplitScreen::Off; });
    for (size_t i = 0; i < runs.size(); ++i)
      if (single >= 0 && runs[i].variant.layout != Tovi::eSplitScreen::Off)
        std::printf("%s p95 / single p95: %.2f\n", runs[i].variant.name.c_str(), p95s[i] / p95s[static_cast<size_t>(single)]);
    return;
  }
  const int low = find([](const Variant& v) { return v.level == vb::RenderQuality::Low; });
  const int high = find([](const Variant& v) { return v.level == vb::RenderQuality::High; });
  if (low >= 0 && high >= 0)
    std::printf("high p95 / low p95: %.2f\n", p95s[static_cast<size_t>(high)] / p95s[static_cast<size_t>(low)]);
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
  if (!game.StartDemoMatch(options.split ? Tovi::ePlayMode::Versus : Tovi::ePlayMode::Single)) {
    std::fprintf(stderr, "bench_render: the match did not start\n");
    return 1;
  }
  // Past the faceoff camera's hold, with the cars under way and marks on the floor.
  session.RunUntil([] { return false; }, 4);
  vb::World& world = session.world();
  vb::RenderSystem& render = session.render();

  using Clock = std::chrono::steady_clock;
  std::vector<VariantRun> runs;
  for (const Variant& variant : Variants(options)) runs.push_back({variant, {}, 0, {}});
  bool firstTimed = true;
  for (int block = 0; runs.back().frameMs.size() < static_cast<size_t>(options.frames); ++block) {
    VariantRun& run = runs[static_cast<size_t>(block) % runs.size()];
    render.SetQuality(run.variant.level);
    if (options.split) Tovi::SplitScreen::Store(run.variant.layout);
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
  std::vector<double> p95s;
  for (const VariantRun& run : runs) p95s.push_back(Report(run));
  Compare(runs, p95s, options.split);
  return 0;
}
