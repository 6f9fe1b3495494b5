#pragma once

#include "engine/math/Vec2.h"

#include <cstdint>
#include <vector>

namespace vb {

struct UiInput;

/// The pointers on the screen this frame: the mouse while its button is held, each finger on a touch
/// screen, and a script's pointer. Positions are screen pixels, origin lower-left. A pointer that goes
/// down and up within one frame stays down for that frame and is released at the start of the next, so
/// every press is seen.
class PointerTracker {
public:
  /// Id of the mouse pointer (touch fingers use SDL's finger ids).
  static constexpr int64_t MOUSE_ID = -1;
  /// Id of an input script's pointer.
  static constexpr int64_t SCRIPT_ID = -2;

  /// One pointer on the screen.
  struct Pointer {
    int64_t id = 0;                    ///< MOUSE_ID, SCRIPT_ID or a finger id
    Vec2 position;                     ///< screen pixels, origin lower-left
    Vec2 pressPosition;                ///< where it went down
    Vec2 releasePosition;              ///< where it went up
    bool isDown = false;               ///< held this frame
    bool wasPressedThisFrame = false;  ///< went down this frame
    bool wasReleasedThisFrame = false; ///< went up this frame (it is gone the next frame)
    bool releasePending = false;       ///< lifted in the frame it went down
  };

  /// Starts a frame: forgets pointers released last frame, clears edges, applies deferred releases.
  void BeginFrame();
  /// A pointer went down (or moved while down) at a position.
  void Press(int64_t id, Vec2 position);
  /// A pointer moved; also the hover position when no pointer is down.
  void Move(int64_t id, Vec2 position);
  /// A pointer went up.
  void Release(int64_t id);
  /// Every pointer that is down or went up this frame, oldest press first.
  const std::vector<Pointer>& pointers() const { return _pointers; }
  /// Writes the primary pointer (the oldest one, else the last hover position) into the interface's input.
  /// In the frame it goes down or up it is where that happened: a move later in the same frame belongs to
  /// the next, so a press and a flick away within one frame still lands on what was under the press.
  void WriteTo(UiInput& ui) const;

private:
  Pointer* Find(int64_t id);

  std::vector<Pointer> _pointers;
  Vec2 _lastPosition;
};

} // namespace vb
