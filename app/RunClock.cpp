#include "app/RunClock.h"

#include "app/CommandLine.h"
#include "engine/core/World.h"

namespace vb {

RunClock::RunClock(World& world, UtcTime start, std::chrono::seconds utcOffset) {
  DeviceInfo::SetClock(
      [&world, start] {
        return start + std::chrono::duration_cast<UtcTime::duration>(std::chrono::duration<double>(world.time().time));
      },
      utcOffset);
}

RunClock::~RunClock() { DeviceInfo::ResetClock(); }

std::unique_ptr<RunClock> RunClock::For(const CommandLine& options, World& world) {
  if (options.simulate > 0 && options.seed) return std::make_unique<RunClock>(world, SIMULATION_START, std::chrono::seconds{0});
  const bool unattended = options.simulate > 0 || options.demo || (options.headless && options.frames >= 0);
  if (!unattended) return nullptr;
  // Nothing random hangs on the moment itself, only on the game time since (an unseeded run seeds
  // itself from it, as it should).
  const UtcTime now = DeviceInfo::utcNow();
  const auto offset =
      DeviceInfo::ToLocal(now).time_since_epoch() - std::chrono::floor<std::chrono::seconds>(now.time_since_epoch());
  return std::make_unique<RunClock>(world, now, offset);
}

} // namespace vb
