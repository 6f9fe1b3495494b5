#pragma once

#include "engine/input/InputState.h"
#include "engine/math/Vec2.h"

namespace vb {

/// An input device as the game reads it: two analog triggers, two bumpers and a left stick, merged
/// each frame by the input system from the feeders of one player (PlayerDevices says which). Values
/// hold for the current frame.
class InputDevice {
public:
  /// A trigger or bumper as the game reads it.
  struct Button {
    float value = 0;                   ///< 0..1 (a bumper is 0 or 1)
    bool isPressed = false;            ///< held this frame (a trigger: at or past the press point)
    bool wasPressedThisFrame = false;  ///< went down this frame
    bool wasReleasedThisFrame = false; ///< went up this frame
  };

  /// A trigger counts as pressed from this depth on.
  static constexpr float PRESS_POINT = 0.5f;
  /// A stick deflection up to this length reads as rest.
  static constexpr float STICK_DEAD_ZONE = 0.2f;

  /// Player one's device of the running input system, or an idle one while there is none.
  static const InputDevice& active();
  /// A player's device (0: player one, 1: player two), or an idle one while there is none.
  static const InputDevice& ofPlayer(int player);

  /// The left trigger (the left steering button).
  const Button& leftTrigger() const { return _leftTrigger; }
  /// The right trigger (the right steering button).
  const Button& rightTrigger() const { return _rightTrigger; }
  /// The left shoulder button.
  const Button& leftBumper() const { return _leftBumper; }
  /// The right shoulder button.
  const Button& rightBumper() const { return _rightBumper; }
  /// The ball-cam toggle.
  const Button& ballCam() const { return _ballCam; }
  /// The pause button (Escape also pauses, through the interface's cancel).
  const Button& pause() const { return _pause; }
  /// The stick, at most length 1; zero inside the dead zone.
  Vec2 leftStick() const { return _leftStick; }
  /// True while the stick is deflected past its dead zone.
  bool stickPressed() const { return _stickPressed; }

  /// Takes this frame's merged feeders and works out what changed since the last frame.
  void Update(const InputState& state);

private:
  friend class InputSystem;
  /// Makes `players` (one device per player, PlayerDevices::PLAYERS of them) the ones `ofPlayer()` returns
  /// (null: the idle device).
  static void SetActive(const InputDevice* players);

  Button _leftTrigger;
  Button _rightTrigger;
  Button _leftBumper;
  Button _rightBumper;
  Button _ballCam;
  Button _pause;
  Vec2 _leftStick;
  bool _stickPressed = false;
};

} // namespace vb
