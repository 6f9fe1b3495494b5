#pragma once

#include "engine/math/Vec2.h"

#include <string>

namespace vb {

/// What the interface needs from the input layer each frame: the pointer (mouse or first touch),
/// focus navigation from keyboard or pad, and typed text. The input layer writes it in the input
/// phase; the interface reads it. Values hold for one frame.
struct UiInput {
  /// What the player last used.
  enum class Device {
    Pointer, ///< mouse or touch (the on-screen controls show)
    Keys,    ///< keyboard
    Pad,     ///< game controller
  };

  Vec2 pointerPosition;         ///< screen pixels, origin lower-left
  bool pointerDown = false;     ///< held this frame
  bool pointerPressed = false;  ///< went down this frame
  bool pointerReleased = false; ///< went up this frame
  int navigateX = 0;            ///< -1, 0 or +1: focus moves left or right this frame
  int navigateY = 0;            ///< -1, 0 or +1: focus moves down or up this frame
  int focusStep = 0;            ///< +1 (Tab) or -1 (Shift+Tab): focus moves to the next or previous control in reading order
  bool submit = false;          ///< the focused control is activated this frame (Enter, Space, pad A)
  bool cancel = false;          ///< back (Escape, pad B)
  std::string typedText;        ///< UTF-8 text typed this frame
  int backspaces = 0;           ///< characters to erase before the caret this frame
  bool endEdit = false;         ///< Enter, pad A or focus loss ends text editing this frame
  bool focusLost = false;       ///< the window lost the keyboard focus this frame
  int padLostBy = -1;           ///< the player (0 or 1) whose own pad was unplugged this frame, or -1
  int keyPressed = -1;          ///< the SDL scancode of a key that went down this frame (no auto-repeat), or -1
  int padButtonPressed = -1;    ///< the SDL button of a game-controller button that went down this frame, or -1
  /// Held: the device of the latest press (a key, a pad button or stick, a click or touch); before any,
  /// the pointer where the screen takes touch (and headless), else the keys.
  Device lastDevice = Device::Pointer;

  /// The state of the current frame.
  static UiInput& current();
  /// Clears the one-frame fields (edges, navigation, text) and keeps the held state.
  void BeginFrame();
  /// True when this frame has anything for the interface to act on: a pointer held or let go, a move of
  /// the focus, a submit or cancel, typing or an end of editing.
  bool hasInput() const;
};

} // namespace vb
