#pragma once

#include "engine/input/InputState.h"

#include <vector>

namespace vb {

struct UiInput;

/// Game controllers as a feeder, opened and closed as SDL reports them plugged in and out: the
/// analog triggers, the shoulder buttons as bumpers, the left stick (shaped by ShapeStick) and the
/// buttons InputBindings::current() gives the driving actions; A submits, B cancels and
/// the d-pad moves the interface focus. Each open controller can be read alone or all merged.
class GamepadFeeder {
public:
  /// No controller open yet.
  GamepadFeeder() = default;
  GamepadFeeder(const GamepadFeeder&) = delete;
  GamepadFeeder& operator=(const GamepadFeeder&) = delete;
  /// Closes every controller still open.
  ~GamepadFeeder() { CloseAll(); }

  /// Opens the controller at an SDL device index (a device-added event); true when it was opened now
  /// (false for one open already or one that cannot be opened).
  bool Added(int deviceIndex);
  /// Closes the controller with an SDL instance id (a device-removed event).
  void Removed(int instanceId);
  /// Closes every open controller.
  void CloseAll();
  /// A controller button went down; its interface action goes to `ui`.
  static void ButtonDown(int button, UiInput& ui);
  /// The triggers, bumpers and stick of one open controller (by SDL instance id); rest for any other id.
  static InputState stateOf(int instanceId);
  /// The SDL instance ids of the open controllers.
  const std::vector<int>& instanceIds() const { return _instanceIds; }
  /// A raw stick (each axis -1..1) as the game reads it: rest inside a radial dead zone, directions
  /// close to an axis snapped onto it, and the length past the dead zone on a curve from just past the
  /// device's dead zone to 1.
  static Vec2 ShapeStick(const Vec2& raw);
  /// How many controllers are open.
  int count() const { return static_cast<int>(_instanceIds.size()); }

private:
  std::vector<int> _instanceIds;
};

} // namespace vb
