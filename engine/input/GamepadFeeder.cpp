#include "engine/input/GamepadFeeder.h"

#include "engine/core/Log.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputDevice.h"
#include "engine/input/UiInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace vb {
namespace {

constexpr float AXIS_MAX = 32767.0f;

float Axis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  return std::clamp(SDL_GameControllerGetAxis(pad, axis) / AXIS_MAX, -1.0f, 1.0f);
}

// The stick's rest: a radial dead zone, a little wider than the device's so a worn stick stays still.
constexpr float PAD_DEAD_ZONE = 0.24f;
// Response past the dead zone: a gentle curve keeps small corrections fine.
constexpr float PAD_CURVE = 1.5f;
// A push within this share of its length from an axis snaps onto it, so "straight up" stays straight.
constexpr float PAD_AXIS_SNAP = 0.12f;

void ReadBoundButtons(SDL_GameController* pad, InputState& state) {
  const InputBindings& bindings = InputBindings::current();
  Vec2 pushed;
  for (int a = 0; a < InputBindings::ACTION_COUNT; ++a) {
    const auto action = static_cast<InputAction>(a);
    const int button = bindings.padButton(action);
    if (button == InputBindings::NONE || !SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(button)))
      continue;
    pushed += InputBindings::StickDirection(action);
    if (action == InputAction::BallCam) state.Hold(InputControl::BallCam);
    if (action == InputAction::Pause) state.Hold(InputControl::Pause);
  }
  if (pushed.sqrMagnitude() > state.leftStick.sqrMagnitude()) state.leftStick = pushed.normalized();
}

InputState Read(SDL_GameController* pad) {
  InputState state;
  state.leftTrigger = std::max(0.0f, Axis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
  state.rightTrigger = std::max(0.0f, Axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
  state.leftBumper = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER) != 0;
  state.rightBumper = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) != 0;
  // SDL's stick y grows downwards; the device's grows upwards.
  state.leftStick = GamepadFeeder::ShapeStick(Vec2(Axis(pad, SDL_CONTROLLER_AXIS_LEFTX), -Axis(pad, SDL_CONTROLLER_AXIS_LEFTY)));
  ReadBoundButtons(pad, state);
  return state;
}

} // namespace

Vec2 GamepadFeeder::ShapeStick(const Vec2& raw) {
  const float length = std::min(raw.magnitude(), 1.0f);
  if (length <= PAD_DEAD_ZONE) return Vec2::zero();
  Vec2 direction = raw / raw.magnitude();
  if (std::abs(direction.x) < PAD_AXIS_SNAP) direction = {0, direction.y > 0 ? 1.0f : -1.0f};
  if (std::abs(direction.y) < PAD_AXIS_SNAP) direction = {direction.x > 0 ? 1.0f : -1.0f, 0};
  // Past the dead zone the length starts just beyond the device's own dead zone and curves up to 1.
  const float past = (length - PAD_DEAD_ZONE) / (1 - PAD_DEAD_ZONE);
  const float floor = InputDevice::STICK_DEAD_ZONE + 0.01f;
  return direction * (floor + (1 - floor) * std::pow(past, PAD_CURVE));
}

void GamepadFeeder::CloseAll() {
  for (int id : _instanceIds)
    if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(id)) SDL_GameControllerClose(pad);
  _instanceIds.clear();
}

bool GamepadFeeder::Added(int deviceIndex) {
  const int id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (std::find(_instanceIds.begin(), _instanceIds.end(), id) != _instanceIds.end()) return false;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Warning("Input", std::string("cannot open game controller: ") + SDL_GetError());
    return false;
  }
  _instanceIds.push_back(id);
  Log::Info("Input", std::string("game controller connected: ") + SDL_GameControllerName(pad));
  return true;
}

void GamepadFeeder::Removed(int instanceId) {
  auto it = std::find(_instanceIds.begin(), _instanceIds.end(), instanceId);
  if (it == _instanceIds.end()) return;
  if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(instanceId)) SDL_GameControllerClose(pad);
  _instanceIds.erase(it);
  Log::Info("Input", "game controller disconnected");
}

void GamepadFeeder::ButtonDown(int button, UiInput& ui) {
  switch (button) {
  case SDL_CONTROLLER_BUTTON_A:
    ui.submit = ui.endEdit = true;
    break;
  case SDL_CONTROLLER_BUTTON_B:
    ui.cancel = true;
    break;

  case SDL_CONTROLLER_BUTTON_DPAD_UP:
    ui.navigateY = 1;
    break;
  case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
    ui.navigateY = -1;
    break;
  case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
    ui.navigateX = -1;
    break;
  case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
    ui.navigateX = 1;
    break;
  default:
    break;
  }
}

InputState GamepadFeeder::stateOf(int instanceId) {
  SDL_GameController* pad = SDL_GameControllerFromInstanceID(instanceId);
  return pad ? Read(pad) : InputState();
}

} // namespace vb
