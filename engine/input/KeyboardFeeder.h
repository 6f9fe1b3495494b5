#pragma once

#include "engine/input/InputState.h"

#include <set>

namespace vb {

struct UiInput;

/// The keyboard as a feeder, through InputBindings::current(): the up, down, left and right keys are the
/// stick (each axis ramping up over an eighth of a second), left and right are also the two steering
/// buttons (the triggers), and the ball-cam and pause keys their buttons; Q/E are the bumpers. Enter and
/// Space submit, Escape cancels, the arrows move the interface focus and Backspace erases. Keys are SDL
/// scancodes (physical positions).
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
  /// The controls and stick the held keys make.
  InputState state() const;
  /// The keys held now.
  const std::set<int>& held() const { return _held; }

private:
  Vec2 StickTarget() const;

  Vec2 _stick;
  std::set<int> _held;
  std::set<int> _downThisFrame;
  std::set<int> _releaseNextFrame;
};

} // namespace vb
