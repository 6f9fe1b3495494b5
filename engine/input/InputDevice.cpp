#include "engine/input/InputDevice.h"

#include "engine/input/PlayerDevices.h"

namespace vb {
namespace {

const InputDevice* g_active = nullptr;

void UpdateButton(InputDevice::Button& button, float value, bool pressed) {
  button.wasPressedThisFrame = pressed && !button.isPressed;
  button.wasReleasedThisFrame = !pressed && button.isPressed;
  button.isPressed = pressed;
  button.value = value;
}

void UpdateTrigger(InputDevice::Button& button, float value) { UpdateButton(button, value, value >= InputDevice::PRESS_POINT); }

void UpdateBumper(InputDevice::Button& button, bool down) { UpdateButton(button, down ? 1.0f : 0.0f, down); }

} // namespace

const InputDevice& InputDevice::active() { return ofPlayer(0); }

const InputDevice& InputDevice::ofPlayer(int player) {
  static const InputDevice idle;
  return g_active && player >= 0 && player < PlayerDevices::PLAYERS ? g_active[player] : idle;
}

void InputDevice::SetActive(const InputDevice* players) { g_active = players; }

void InputDevice::Update(const InputState& state) {
  UpdateTrigger(_leftTrigger, state.leftTrigger);
  UpdateTrigger(_rightTrigger, state.rightTrigger);
  UpdateBumper(_leftBumper, state.leftBumper);
  UpdateBumper(_rightBumper, state.rightBumper);
  UpdateBumper(_ballCam, state.ballCam);
  UpdateBumper(_pause, state.pause);
  const Vec2 stick = Vec2::ClampMagnitude(state.leftStick, 1.0f);
  _stickPressed = stick.magnitude() > STICK_DEAD_ZONE;
  _leftStick = _stickPressed ? stick : Vec2::zero();
}

} // namespace vb
