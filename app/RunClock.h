#pragma once

#include "engine/services/DeviceInfo.h"

#include <chrono>
#include <memory>

namespace vb {

struct CommandLine;
class World;

/// While it lives, the device clock reads a start moment plus the world's game time, so a run nobody
/// plays (demo, simulation, counted headless frames, tests) paces adverts and gifts by game time and
/// plays the same on a slow machine as on a fast one. Gone, it hands the clock back to the system.
class RunClock {
public:
  /// The moment a seeded simulation starts at, whatever the date, so two runs of one seed are identical.
  static constexpr UtcTime SIMULATION_START{std::chrono::sys_days{std::chrono::year{2026} / 1 / 1} + std::chrono::hours{12}};

  /// Pins the clock to `start` plus the game time of `world` (which must outlive this), `utcOffset` ahead locally.
  RunClock(World& world, UtcTime start, std::chrono::seconds utcOffset);
  ~RunClock();
  RunClock(const RunClock&) = delete;
  RunClock& operator=(const RunClock&) = delete;

  /// The clock for a run with these options: from the fixed start for a seeded simulation, from now
  /// (in the system's time zone) for another unattended run; null for a player's run on the wall clock.
  static std::unique_ptr<RunClock> For(const CommandLine& options, World& world);
};

} // namespace vb
