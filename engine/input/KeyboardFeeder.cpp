#include "engine/input/KeyboardFeeder.h"

#include "engine/input/InputBindings.h"
#include "engine/input/UiInput.h"

#include <SDL_scancode.h>

#include <algorithm>

namespace vb {
namespace {

// How fast a held key's stick axis grows (per second): full in an eighth of a second, so a key tapped
// beside a held one turns the car a little rather than snapping it 45 degrees.
constexpr float STICK_RAMP_RATE = 8;
// Where an axis starts when its key goes down: past the device's dead zone, so the first frame answers.
constexpr float STICK_RAMP_START = 0.3f;

// Moves an axis towards the keys' target: up gradually, but straight to rest or through it at once.
float RampAxis(float value, float target, float step) {
  if (target == 0 || value * target <= 0) return target * std::max(step, STICK_RAMP_START);
  return target > 0 ? std::min(target, value + step) : std::max(target, value - step);
}

// The arrows layout's keys: one per action, in InputAction order.
constexpr std::array<int, InputBindings::ACTION_COUNT> ARROW_KEYS{SDL_SCANCODE_UP,    SDL_SCANCODE_DOWN,   SDL_SCANCODE_LEFT,
                                                                  SDL_SCANCODE_RIGHT, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_RCTRL};

std::optional<InputAction> ArrowAction(int scancode) {
  for (size_t a = 0; a < ARROW_KEYS.size(); ++a)
    if (ARROW_KEYS[a] == scancode) return static_cast<InputAction>(a);
  return std::nullopt;
}

size_t Slot(KeyLayout layout) { return static_cast<size_t>(layout); }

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

void KeyboardFeeder::ReleaseAll() {
  _held.clear();
  _downThisFrame.clear();
  _releaseNextFrame.clear();
  _sticks = {};
}

std::optional<InputAction> KeyboardFeeder::ActionOfKey(KeyLayout layout, int scancode) {
  switch (layout) {
  case KeyLayout::Whole:
    return InputBindings::current().ActionOfKey(scancode);
  case KeyLayout::Left:
    if (ArrowAction(scancode)) return std::nullopt;
    return InputBindings::current().ActionOfKey(scancode);
  case KeyLayout::Arrows:
    return ArrowAction(scancode);
  }
  return std::nullopt;
}

Vec2 KeyboardFeeder::StickTarget(KeyLayout layout) const {
  Vec2 stick;
  for (int key : _held)
    if (const std::optional<InputAction> action = ActionOfKey(layout, key)) stick += InputBindings::StickDirection(*action);
  // Opposite keys cancel.
  return {SignOf(stick.x), SignOf(stick.y)};
}

void KeyboardFeeder::Advance(float deltaTime) {
  const float step = STICK_RAMP_RATE * deltaTime;
  for (const KeyLayout layout : {KeyLayout::Whole, KeyLayout::Left, KeyLayout::Arrows}) {
    const Vec2 target = StickTarget(layout);
    Vec2& stick = _sticks[Slot(layout)];
    stick = {RampAxis(stick.x, target.x, step), RampAxis(stick.y, target.y, step)};
  }
}

InputState KeyboardFeeder::state(KeyLayout layout) const {
  InputState state;
  const bool bumpers = layout != KeyLayout::Arrows;
  for (int key : _held) {
    if (bumpers && key == SDL_SCANCODE_Q) state.Hold(InputControl::LeftBumper);
    if (bumpers && key == SDL_SCANCODE_E) state.Hold(InputControl::RightBumper);
    const std::optional<InputAction> action = ActionOfKey(layout, key);
    if (!action) continue;
    if (*action == InputAction::Left) state.Hold(InputControl::LeftTrigger);
    if (*action == InputAction::Right) state.Hold(InputControl::RightTrigger);
    if (*action == InputAction::BallCam) state.Hold(InputControl::BallCam);
    if (*action == InputAction::Pause) state.Hold(InputControl::Pause);
  }
  // A diagonal is no longer than a straight push.
  state.leftStick = Vec2::ClampMagnitude(_sticks[Slot(layout)], 1.0f);
  return state;
}

} // namespace vb
