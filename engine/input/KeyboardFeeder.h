#pragma once

#include "engine/input/InputBindings.h"
#include "engine/input/InputState.h"

#include <array>
#include <optional>
#include <set>

namespace vb {

struct UiInput;

/// Which keys of the keyboard one player drives with.
enum class KeyLayout {
  Whole,  ///< one player on the keyboard: every bound key, and Q/E as the bumpers
  Left,   ///< player one beside another: the bound keys except the arrows layout's (W A S D, C, P by default)
  Arrows, ///< player two beside player one: the arrows drive, Right Shift is the ball cam, Right Ctrl pauses
};

/// The keyboard as a feeder, through InputBindings::current(): the up, down, left and right keys are the
/// stick (each axis ramping up over an eighth of a second), left and right are also the two steering
/// buttons (the triggers), and the ball-cam and pause keys their buttons; Q/E are the bumpers. Enter and
/// Space submit, Escape cancels, the arrows move the interface focus and Backspace erases. Keys are SDL
/// scancodes (physical positions). Each KeyLayout reads its own keys with its own ramped stick.
class KeyboardFeeder {
public:
  /// Starts a frame: keys tapped and let go within the last frame are released now.
  void BeginFrame();
  /// A key went down; `repeat` marks an auto-repeat of a held key. Interface actions go to `ui`.
  void KeyDown(int scancode, bool repeat, UiInput& ui);
  /// A key went up.
  void KeyUp(int scancode);
  /// Lets every key go (the window lost the focus, so their key-up events will not come).
  void ReleaseAll();
  /// Moves the ramped stick on by a frame of `deltaTime` seconds (real time, so it ramps while paused).
  void Advance(float deltaTime);
  /// The controls and stick the held keys of one layout make.
  InputState state(KeyLayout layout = KeyLayout::Whole) const;
  /// The action a key drives in a layout, if any.
  static std::optional<InputAction> ActionOfKey(KeyLayout layout, int scancode);
  /// The keys held now.
  const std::set<int>& held() const { return _held; }

private:
  Vec2 StickTarget(KeyLayout layout) const;

  std::array<Vec2, 3> _sticks; ///< by KeyLayout
  std::set<int> _held;
  std::set<int> _downThisFrame;
  std::set<int> _releaseNextFrame;
};

} // namespace vb
