#pragma once

#include "engine/math/Vec2.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vb {

/// What a bound key or pad button does.
enum class InputAction {
  Up,      ///< stick up the screen
  Down,    ///< stick down the screen
  Left,    ///< stick left, and the left steering button
  Right,   ///< stick right, and the right steering button
  BallCam, ///< toggles the ball cam
  Pause,   ///< pauses a match
};

/// Which keys (SDL scancodes, two per action) and pad buttons (SDL game-controller buttons, one per
/// action) drive the actions. Escape, Enter, Tab and Backspace work the interface and cannot be bound;
/// a key or button serves one action at most.
class InputBindings {
public:
  /// How many actions there are.
  static constexpr int ACTION_COUNT = 6;
  /// Keys an action may have.
  static constexpr int KEY_SLOTS = 2;
  /// An empty slot.
  static constexpr int NONE = -1;

  /// Arrows and W A S D drive, C toggles the ball cam, P pauses; the pad's d-pad drives, Y toggles the
  /// ball cam and Start pauses.
  static InputBindings Defaults();
  /// The bindings the keyboard and pad feeders read (the defaults until changed).
  static InputBindings& current();

  /// The key in one slot of an action, or NONE.
  int key(InputAction action, int slot) const { return _keys[Index(action)][slot]; }
  /// The pad button of an action, or NONE.
  int padButton(InputAction action) const { return _pad[Index(action)]; }
  /// The action a key drives, if any.
  std::optional<InputAction> ActionOfKey(int scancode) const;
  /// The action a pad button drives, if any.
  std::optional<InputAction> ActionOfPadButton(int button) const;

  /// Why a binding was refused.
  enum class Refusal { None, Reserved, Taken };
  /// Puts a key in a slot of an action (the same key again is no change). A reserved key or one another
  /// action holds is refused and nothing changes; `takenBy` then names the holder.
  Refusal BindKey(InputAction action, int slot, int scancode, InputAction* takenBy = nullptr);
  /// Gives an action a pad button, refused like a key.
  Refusal BindPadButton(InputAction action, int button, InputAction* takenBy = nullptr);

  /// A line that FromText reads back.
  std::string ToText() const;
  /// Reads ToText's line; entries that are malformed, out of range, reserved or taken keep the defaults
  /// (`bad` counts them).
  static InputBindings FromText(std::string_view text, int* bad = nullptr);

  /// The key's name as a key cap shows it ("Up", "W"); empty for NONE.
  static std::string KeyName(int scancode);
  /// The pad button's name ("Y", "Start", "D-pad up"); empty for NONE.
  static std::string PadButtonName(int button);
  /// The stick push an action makes (up, down, left or right; zero for the others).
  static Vec2 StickDirection(InputAction action);
  /// Stable name of an action, used in stored text ("up", "ball_cam").
  static std::string_view ActionName(InputAction action);

  bool operator==(const InputBindings&) const = default;

private:
  static int Index(InputAction action) { return static_cast<int>(action); }
  static bool IsReservedKey(int scancode);
  static bool IsReservedPadButton(int button);

  std::array<std::array<int, KEY_SLOTS>, ACTION_COUNT> _keys{};
  std::array<int, ACTION_COUNT> _pad{};
};

} // namespace vb
