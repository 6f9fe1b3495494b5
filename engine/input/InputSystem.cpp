#include "engine/input/InputSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/input/UiInput.h"

#include <SDL.h>

#include <mutex>
#include <vector>

namespace vb {

// Events arrive through an SDL event watch, so whoever drains SDL's queue (the window) does not take
// them from us. SDL may push events from other threads, hence the lock.
struct InputSystem::EventQueue {
  std::mutex mutex;
  std::vector<SDL_Event> events;

  static int SDLCALL Watch(void* self, SDL_Event* event) {
    auto& queue = *static_cast<EventQueue*>(self);
    std::lock_guard lock(queue.mutex);
    queue.events.push_back(*event);
    return 0;
  }

  std::vector<SDL_Event> Take() {
    std::lock_guard lock(mutex);
    return std::exchange(events, {});
  }
};

namespace {

// Window coordinates (points, origin top-left) to screen pixels (origin lower-left).
Vec2 WindowToScreen(Uint32 windowId, float x, float y) {
  float scaleX = 1;
  float scaleY = 1;
  int windowWidth = 0;
  int windowHeight = 0;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  if (windowWidth > 0 && windowHeight > 0) {
    scaleX = static_cast<float>(Screen::width()) / static_cast<float>(windowWidth);
    scaleY = static_cast<float>(Screen::height()) / static_cast<float>(windowHeight);
  }
  return {x * scaleX, static_cast<float>(Screen::height()) - y * scaleY};
}

// Alt+Enter toggles fullscreen in the window; it is no submit.
bool IsWindowShortcut(const SDL_Keysym& key) {
  return (key.mod & KMOD_ALT) != 0 && (key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER);
}

// Touch coordinates (0..1, origin top-left) to screen pixels.
Vec2 TouchToScreen(float x, float y) {
  return {x * static_cast<float>(Screen::width()), (1 - y) * static_cast<float>(Screen::height())};
}

InputSystem::StandIn& StandInFeeder() {
  static InputSystem::StandIn standIn;
  return standIn;
}

} // namespace

void InputSystem::SetStandIn(StandIn standIn) { StandInFeeder() = std::move(standIn); }

InputSystem::InputSystem(Source source) : _source(source), _events(std::make_unique<EventQueue>()) {
  InputDevice::SetActive(_devices.data());
  UiInput::current() = UiInput();
  PlayerDevices::current() = PlayerDevices();
  if (_source != Source::Devices) return;
  // Until something is used, a screen that takes touch starts with the touch controls and any other
  // with the keys, so a desktop shows no touch stick to nobody.
  UiInput::current().lastDevice = SDL_GetNumTouchDevices() > 0 ? UiInput::Device::Pointer : UiInput::Device::Keys;
  _controllersUp = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!_controllersUp) Log::Warning("Input", std::string("game controllers unavailable: ") + SDL_GetError());
  SDL_AddEventWatch(&EventQueue::Watch, _events.get());
}

InputSystem::~InputSystem() {
  InputDevice::SetActive(nullptr);
  UiInput::current() = UiInput();
  PlayerDevices::current() = PlayerDevices();
  if (_source != Source::Devices) return;
  SDL_DelEventWatch(&EventQueue::Watch, _events.get());
  _gamepads.CloseAll();
  if (_controllersUp) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void InputSystem::PlayScript(InputScript script) {
  _script = std::move(script);
  _scriptStart = World::Exists() ? Time::realtimeAsDouble() : 0;
}

bool InputSystem::PlayScriptFile(const std::string& path) {
  std::string error;
  auto script = InputScript::Load(path, error);
  if (!script) {
    Log::Error("Input", "input script not played: " + error);
    return false;
  }
  Log::Info("Input", "playing input script " + path);
  PlayScript(std::move(*script));
  return true;
}

void InputSystem::PollInput() {
  UiInput& ui = UiInput::current();
  ui.BeginFrame();
  _pointers.BeginFrame();
  _keyboard.BeginFrame();
  if (_source == Source::Devices) {
    SDL_PumpEvents();
    for (const SDL_Event& event : _events->Take()) Handle(event);
  }
  _keyboard.Advance(Time::unscaledDeltaTime());
  std::array<InputState, PlayerDevices::PLAYERS> states = DeviceStates();
  InputState& playerOne = states[0];
  if (_script) {
    _script->Advance(Time::realtimeAsDouble() - _scriptStart, _pointers, ui);
    playerOne.Merge(_script->held());
  }
  if (const StandIn& standIn = StandInFeeder()) playerOne.Merge(standIn());
  // The on-screen controls are touched where they are seen; unseen, they feed nothing.
  if (World::Current().hasView()) {
    World::Current().FindAll(_touchControls);
    for (TouchControls* controls : _touchControls) playerOne.Merge(controls->Feed(_pointers.pointers()));
  }
  for (size_t player = 0; player < _devices.size(); ++player) _devices[player].Update(states[player]);
  _pointers.WriteTo(ui);
}

std::array<InputState, PlayerDevices::PLAYERS> InputSystem::DeviceStates() const {
  const PlayerDevices& players = PlayerDevices::current();
  std::array<InputState, PlayerDevices::PLAYERS> states;
  states[0] = _keyboard.state(players.layoutOf(0));
  if (players.secondSeat() == PlayerDevices::Seat::Arrows) states[1] = _keyboard.state(KeyLayout::Arrows);
  for (int id : _gamepads.instanceIds()) {
    const InputState pad = GamepadFeeder::stateOf(id);
    if (pad.leftStick.sqrMagnitude() > 0 || pad.leftTrigger >= InputDevice::PRESS_POINT ||
        pad.rightTrigger >= InputDevice::PRESS_POINT)
      UiInput::current().lastDevice = UiInput::Device::Pad;
    states[static_cast<size_t>(players.PlayerOfPad(id))].Merge(pad);
  }
  return states;
}

void InputSystem::Handle(const SDL_Event& event) {
  UiInput& ui = UiInput::current();
  switch (event.type) {
  case SDL_KEYDOWN:
    if (IsWindowShortcut(event.key.keysym)) break;
    // The press that joins player two does nothing else.
    if (event.key.repeat == 0 && PlayerDevices::current().KeyPressed(event.key.keysym.scancode)) break;
    _keyboard.KeyDown(event.key.keysym.scancode, event.key.repeat != 0, ui);
    if (event.key.repeat == 0) ui.keyPressed = event.key.keysym.scancode;
    ui.lastDevice = UiInput::Device::Keys;
    break;
  case SDL_KEYUP:
    _keyboard.KeyUp(event.key.keysym.scancode);
    break;
  case SDL_TEXTINPUT:
    ui.typedText += event.text.text;
    break;
  case SDL_MOUSEMOTION:
    if (event.motion.which != SDL_TOUCH_MOUSEID)
      _pointers.Move(PointerTracker::MOUSE_ID, WindowToScreen(event.motion.windowID, event.motion.x, event.motion.y));
    break;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP: {
    const SDL_MouseButtonEvent& b = event.button;
    if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) break;
    const Vec2 position = WindowToScreen(b.windowID, b.x, b.y);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
      _pointers.Press(PointerTracker::MOUSE_ID, position);
      ui.lastDevice = UiInput::Device::Pointer;
    } else {
      _pointers.Move(PointerTracker::MOUSE_ID, position);
      _pointers.Release(PointerTracker::MOUSE_ID);
    }
    break;
  }
  case SDL_FINGERDOWN:
    _pointers.Press(event.tfinger.fingerId, TouchToScreen(event.tfinger.x, event.tfinger.y));
    ui.lastDevice = UiInput::Device::Pointer;
    break;
  case SDL_FINGERMOTION:
    _pointers.Move(event.tfinger.fingerId, TouchToScreen(event.tfinger.x, event.tfinger.y));
    break;
  case SDL_FINGERUP:
    _pointers.Move(event.tfinger.fingerId, TouchToScreen(event.tfinger.x, event.tfinger.y));
    _pointers.Release(event.tfinger.fingerId);
    break;
  case SDL_CONTROLLERDEVICEADDED:
    if (_gamepads.Added(event.cdevice.which))
      PlayerDevices::current().PadAdded(SDL_JoystickGetDeviceInstanceID(event.cdevice.which));
    break;
  case SDL_CONTROLLERDEVICEREMOVED:
    _gamepads.Removed(event.cdevice.which);
    if (const int player = PlayerDevices::current().PadRemoved(event.cdevice.which); player >= 0) ui.padLostBy = player;
    break;
  case SDL_CONTROLLERBUTTONDOWN:
    if (PlayerDevices::current().PadPressed(event.cbutton.which)) break;
    GamepadFeeder::ButtonDown(event.cbutton.button, ui);
    ui.padButtonPressed = event.cbutton.button;
    ui.lastDevice = UiInput::Device::Pad;
    break;
  case SDL_WINDOWEVENT:
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      ui.focusLost = true;
      _keyboard.ReleaseAll(); // the key-up events go to whichever window has the focus now
    }
    break;
  default:
    break;
  }
}

} // namespace vb
