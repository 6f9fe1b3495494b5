#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/input/GamepadFeeder.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyboardFeeder.h"
#include "engine/input/PlayerDevices.h"
#include "engine/input/PointerTracker.h"

#include <array>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

union SDL_Event;

namespace vb {

class TouchControls;

/// The input layer, in the frame's input phase: reads the window's keyboard, mouse, touch, text and
/// game-controller events (none in a headless run), plays an input script, lets the on-screen touch
/// controls see the pointers, then updates each player's InputDevice from that player's feeders
/// (PlayerDevices::current() says which, and hears of joins, presses and hot-plugs) and UiInput::current().
/// Make one at start-up and register it: `InputSystem input(InputSystem::Source::Devices);
/// world.AddSystem(input);` — Devices once SDL's video is up (the window exists), None headless.
/// While it lives its devices are InputDevice::ofPlayer(), player one's InputDevice::active().
class InputSystem final : public EngineSystem {
public:
  /// Where events come from, chosen once.
  enum class Source {
    Devices, ///< SDL: keyboard, mouse, touch, text, game controllers with hot-plug
    None,    ///< nothing but a script (headless runs)
  };

  /// Makes its devices the active ones, starts with player one alone and, for Devices, starts listening
  /// to SDL and its controllers.
  explicit InputSystem(Source source);
  /// Stops listening, closes the controllers and leaves the idle device active.
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  /// Plays a script, its times counted from now (it replaces one playing).
  void PlayScript(InputScript script);
  /// Loads and plays a script file; false, with an error in the log, when it cannot be read.
  bool PlayScriptFile(const std::string& path);

  /// A feeder that is no device, such as a stand-in player: asked once a frame for what it holds.
  using StandIn = std::function<InputState()>;
  /// Merges the stand-in's state into player one's input every frame from now on; an empty one removes it.
  static void SetStandIn(StandIn standIn);

  /// Reads this frame's events and updates the device and the interface's input.
  void PollInput() override;

  /// How many game controllers are plugged in and open.
  int controllerCount() const { return _gamepads.count(); }

private:
  struct EventQueue;
  void Handle(const SDL_Event& event);
  /// Player one's feeders and player two's, each merged, from the keyboard and the pads.
  std::array<InputState, PlayerDevices::PLAYERS> DeviceStates() const;

  Source _source;
  std::unique_ptr<EventQueue> _events;
  std::array<InputDevice, PlayerDevices::PLAYERS> _devices;
  PointerTracker _pointers;
  KeyboardFeeder _keyboard;
  GamepadFeeder _gamepads;
  std::optional<InputScript> _script;
  std::vector<TouchControls*> _touchControls; ///< this frame's on-screen controls (kept to reuse its storage)
  double _scriptStart = 0;
  bool _controllersUp = false;
};

} // namespace vb
