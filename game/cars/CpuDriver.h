#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "game/cars/CarMatch.h"

#include <cstdint>
#include <string>

namespace vb {
class RigidBody;
}

namespace Tovi {

class Car;

/// The computer driver of one car. A car that the player does not drive holds one and calls it:
/// `car.StartSequence(_cpuDriver.DoCpuThinking(car))` each time the car component is enabled, and
/// `_cpuDriver.UpdateCpuSteering(car)` from its frame routine. It acts on the car only through the
/// car's drive command (`_command`) and its driver fields (`_target`, `_isOffence`, `_timeDrivingStraight`),
/// as the player's input does.
class CpuDriver {
public:
  /// Seconds between two thinks, drawn from this range; chosen when the think sequence starts.
  vb::Vec2 aiUpdateRange;

  using SkillRanges = Tovi::SkillRanges;
  /// What the steering turns into requests: the aim point, the heading test direction and the side.
  struct Aim {
    vb::Vec3 desiredPos; ///< the point to turn towards
    vb::Vec3 direction;  ///< compared with the car's heading for the burst
    bool isOffence = false;
  };

  /// The think sequence: picks the skill range from the car's match (league, championship game, ranges),
  /// then re-targets at random intervals until the car is no longer active and enabled. Owned by the car;
  /// ends with it.
  vb::Sequence DoCpuThinking(Car& car);
  /// Writes this frame's drive command of the car from its current target and the ball.
  void UpdateCpuSteering(Car& car);
  /// Diagnostic hook; has no effect.
  void LogAiText(const std::string& text);

  /// Draws the skill range of a car attacking `attackDir` in league `league` (0-based).
  static vb::Vec2 ChooseUpdateRange(float attackDir, int league, bool isChampionshipGame, const SkillRanges& ranges);
  /// The target of one think: the ball, or the support spot beside it when the team-mate is clearly
  /// nearer the ball; clamped to the pitch. `teammateDistSq` < 0 means no team-mate.
  static vb::Vec3 ThinkTarget(const vb::Vec3& carPos, float teammateDistSq, const vb::Vec3& ballPos, float attackDir);
  /// The aim point for a target, the car's pose and the ball's z velocity.
  static Aim AimAt(const vb::Vec3& target, const vb::Vec3& carPos, float attackDir, const vb::Vec3& otherNetPos,
                   float ballVelocityZ);
  /// How many times the car's straight time a burst needs: 3, 2, then 1.2 by league for opponents; 1.2 for team-mates.
  static float BurstFactor(float attackDir, int league);

private:
  void Think(Car& car);
  uint64_t _thinkGeneration = 0; ///< numbers the think sequences; only the latest runs on
};

} // namespace Tovi
