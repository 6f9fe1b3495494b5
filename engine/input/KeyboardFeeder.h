#pragma once

#include "engine/input/InputState.h"

#include <set>

namespace vb {

struct UiInput;

/// The keyboard as a feeder: arrows and WASD are the stick, A/D and Left/Right the left and right
/// triggers (the two steering buttons), Q/E the bumpers; Enter and Space submit, Escape cancels, the
/// arrows move the interface focus and Backspace erases. Keys are SDL scancodes (physical positions).
class KeyboardFeeder {
public:
  /// Starts a frame: keys tapped and let go within the last frame are released now.
  void BeginFrame();
  /// A key went down; `repeat` marks an auto-repeat of a held key. Interface actions go to `ui`.
  void KeyDown(int scancode, bool repeat, UiInput& ui);
  /// A key went up.
  void KeyUp(int scancode);
  /// The controls and stick the held keys make.
  InputState state() const;

private:
  bool Held(int scancode) const { return _held.contains(scancode); }

  std::set<int> _held;
  std::set<int> _downThisFrame;
  std::set<int> _releaseNextFrame;
};

} // namespace vb
