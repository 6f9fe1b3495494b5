#include "engine/input/GamepadFeeder.h"

#include "engine/core/Log.h"
#include "engine/input/UiInput.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace vb {
namespace {

constexpr float AXIS_MAX = 32767.0f;

float Axis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  return std::clamp(SDL_GameControllerGetAxis(pad, axis) / AXIS_MAX, -1.0f, 1.0f);
}

InputState Read(SDL_GameController* pad) {
  InputState state;
  state.leftTrigger = std::max(0.0f, Axis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
  state.rightTrigger = std::max(0.0f, Axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
  state.leftBumper = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER) != 0;
  state.rightBumper = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) != 0;
  // SDL's stick y grows downwards; the device's grows upwards.
  state.leftStick = Vec2(Axis(pad, SDL_CONTROLLER_AXIS_LEFTX), -Axis(pad, SDL_CONTROLLER_AXIS_LEFTY));
  return state;
}

} // namespace

void GamepadFeeder::CloseAll() {
  for (int id : _instanceIds)
    if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(id)) SDL_GameControllerClose(pad);
  _instanceIds.clear();
}

void GamepadFeeder::Added(int deviceIndex) {
  const int id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (std::find(_instanceIds.begin(), _instanceIds.end(), id) != _instanceIds.end()) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Warning("Input", std::string("cannot open game controller: ") + SDL_GetError());
    return;
  }
  _instanceIds.push_back(id);
  Log::Info("Input", std::string("game controller connected: ") + SDL_GameControllerName(pad));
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

InputState GamepadFeeder::state() const {
  InputState merged;
  for (int id : _instanceIds)
    if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(id)) merged.Merge(Read(pad));
  return merged;
}

} // namespace vb
