#pragma once

#include "engine/math/Vec2.h"

namespace vb {

/// The buttons a feeder can hold down.
enum class InputControl { LeftTrigger, RightTrigger, LeftBumper, RightBumper, BallCam, Pause };

/// What one feeder (keyboard, game controller, touch controls, script) holds in one frame; the input
/// system merges the feeders into the active device.
struct InputState {
  float leftTrigger = 0;    ///< 0..1
  float rightTrigger = 0;   ///< 0..1
  bool leftBumper = false;  ///< held
  bool rightBumper = false; ///< held
  bool ballCam = false;     ///< the ball-cam toggle held
  bool pause = false;       ///< the pause button held
  Vec2 leftStick;           ///< each axis -1..1, +x right, +y up

  /// Holds a control fully down.
  void Hold(InputControl control);
  /// Lets a control go.
  void Let(InputControl control);
  /// Adds another feeder's state: the deeper trigger, either bumper, the longer stick.
  void Merge(const InputState& other);
};

} // namespace vb
