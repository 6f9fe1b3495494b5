#include "engine/input/KeyboardFeeder.h"

#include "engine/input/UiInput.h"

#include <SDL_scancode.h>

#include <array>

namespace vb {
namespace {

struct ControlKey {
  SDL_Scancode key;
  InputControl control;
};

constexpr std::array CONTROL_KEYS{
    ControlKey{SDL_SCANCODE_A, InputControl::LeftTrigger},  ControlKey{SDL_SCANCODE_LEFT, InputControl::LeftTrigger},
    ControlKey{SDL_SCANCODE_D, InputControl::RightTrigger}, ControlKey{SDL_SCANCODE_RIGHT, InputControl::RightTrigger},
    ControlKey{SDL_SCANCODE_Q, InputControl::LeftBumper},   ControlKey{SDL_SCANCODE_E, InputControl::RightBumper},
};

struct StickKey {
  SDL_Scancode key;
  Vec2 direction;
};

constexpr std::array STICK_KEYS{
    StickKey{SDL_SCANCODE_W, Vec2::up()},    StickKey{SDL_SCANCODE_UP, Vec2::up()},
    StickKey{SDL_SCANCODE_S, Vec2::down()},  StickKey{SDL_SCANCODE_DOWN, Vec2::down()},
    StickKey{SDL_SCANCODE_A, Vec2::left()},  StickKey{SDL_SCANCODE_LEFT, Vec2::left()},
    StickKey{SDL_SCANCODE_D, Vec2::right()}, StickKey{SDL_SCANCODE_RIGHT, Vec2::right()},
};

float SignOf(float value) { return value > 0 ? 1.0f : value < 0 ? -1.0f : 0.0f; }

// Interface actions of a key press; navigation and erasing follow auto-repeat, the others do not.
void ApplyToInterface(int scancode, bool repeat, bool shifted, UiInput& ui) {
  switch (scancode) {
  case SDL_SCANCODE_TAB:
    ui.focusStep = shifted ? -1 : 1;
    return;
  case SDL_SCANCODE_UP:
    ui.navigateY = 1;
    return;
  case SDL_SCANCODE_DOWN:
    ui.navigateY = -1;
    return;
  case SDL_SCANCODE_LEFT:
    ui.navigateX = -1;
    return;
  case SDL_SCANCODE_RIGHT:
    ui.navigateX = 1;
    return;
  case SDL_SCANCODE_BACKSPACE:
    ui.backspaces++;
    return;
  default:
    break;
  }
  if (repeat) return;
  switch (scancode) {
  case SDL_SCANCODE_RETURN:
  case SDL_SCANCODE_KP_ENTER:
    ui.submit = ui.endEdit = true;
    return;
  case SDL_SCANCODE_SPACE:
    ui.submit = true;
    return;
  case SDL_SCANCODE_ESCAPE:
    ui.cancel = true;
    return;
  default:
    return;
  }
}

} // namespace

void KeyboardFeeder::BeginFrame() {
  for (int key : _releaseNextFrame) _held.erase(key);
  _releaseNextFrame.clear();
  _downThisFrame.clear();
}

void KeyboardFeeder::KeyDown(int scancode, bool repeat, UiInput& ui) {
  ApplyToInterface(scancode, repeat, _held.contains(SDL_SCANCODE_LSHIFT) || _held.contains(SDL_SCANCODE_RSHIFT), ui);
  if (_held.insert(scancode).second) _downThisFrame.insert(scancode);
  _releaseNextFrame.erase(scancode);
}

void KeyboardFeeder::KeyUp(int scancode) {
  if (_downThisFrame.contains(scancode))
    _releaseNextFrame.insert(scancode);
  else
    _held.erase(scancode);
}

InputState KeyboardFeeder::state() const {
  InputState state;
  for (const ControlKey& binding : CONTROL_KEYS)
    if (Held(binding.key)) state.Hold(binding.control);
  Vec2 stick;
  for (const StickKey& binding : STICK_KEYS)
    if (Held(binding.key)) stick += binding.direction;
  // Opposite keys cancel; a diagonal is as long as a straight push.
  state.leftStick = Vec2(SignOf(stick.x), SignOf(stick.y)).normalized();
  return state;
}

} // namespace vb
