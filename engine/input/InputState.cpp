#include "engine/input/InputState.h"

#include <algorithm>

namespace vb {
namespace {

void Set(InputState& state, InputControl control, bool down) {
  const float value = down ? 1.0f : 0.0f;
  switch (control) {
  case InputControl::LeftTrigger:
    state.leftTrigger = value;
    break;
  case InputControl::RightTrigger:
    state.rightTrigger = value;
    break;
  case InputControl::LeftBumper:
    state.leftBumper = down;
    break;
  case InputControl::RightBumper:
    state.rightBumper = down;
    break;
  case InputControl::BallCam:
    state.ballCam = down;
    break;
  case InputControl::Pause:
    state.pause = down;
    break;
  }
}

} // namespace

void InputState::Hold(InputControl control) { Set(*this, control, true); }

void InputState::Let(InputControl control) { Set(*this, control, false); }

void InputState::Merge(const InputState& other) {
  leftTrigger = std::max(leftTrigger, other.leftTrigger);
  rightTrigger = std::max(rightTrigger, other.rightTrigger);
  leftBumper = leftBumper || other.leftBumper;
  rightBumper = rightBumper || other.rightBumper;
  ballCam = ballCam || other.ballCam;
  pause = pause || other.pause;
  if (other.leftStick.sqrMagnitude() > leftStick.sqrMagnitude()) leftStick = other.leftStick;
}

} // namespace vb
