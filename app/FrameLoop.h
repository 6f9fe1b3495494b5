#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace vb {

/// Drives the game's frames the platform's way: a loop of its own on the desktop, the browser's
/// display refresh on the web, where the call returns at once and the frames run after it.
class FrameLoop {
public:
  /// Runs one frame; false when no other should follow.
  using Frame = std::function<bool()>;
  /// Runs once after the last frame.
  using Finished = std::function<void()>;

  /// Calls `frame` until it returns false, then `finished`. `pace`, when given, is the least time from
  /// one frame's start to the next one's on the desktop (the browser paces by itself).
  static void Run(Frame frame, Finished finished, std::optional<std::chrono::steady_clock::duration> pace);
};

} // namespace vb
