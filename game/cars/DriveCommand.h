#pragma once

#include "engine/math/Vec3.h"

namespace Tovi {

/// How a command steers: towards a point (the computer driver, a held stick) or by turning left or right
/// (the on-screen buttons, a released stick). The one way the player's steering differs from the computer's.
enum class eSteering : int32_t { ByTurn = 0, TowardsPoint = 1 };

/// What a car's driver asks of it: written each frame by the player's input or the computer driver, read
/// by the driving model at each physics step. The driving model knows nothing of who wrote it.
struct DriveCommand {
  eSteering steering = eSteering::ByTurn; ///< which of `turn` and `aimPoint` steers
  float turn = 0;                         ///< ByTurn: -1 left, 0 straight, +1 right
  vb::Vec3 aimPoint;                      ///< TowardsPoint: the point the car turns towards
  float throttle = 0;                     ///< 0 coast to 1 full drive
  bool burst = false;                     ///< burst at the next physics step (the step uses it up)

  /// Full throttle towards `aimPoint`, no turn, no burst: where a computer driver starts each frame.
  void StartTowardsPoint() {
    steering = eSteering::TowardsPoint;
    turn = 0;
    burst = false;
    throttle = 1;
  }
};

} // namespace Tovi
