#pragma once

#include <functional>

namespace vb {

/// Size of the game's drawing surface in pixels: the window's drawable size, or the size a headless
/// run pretends to have (1280 x 720 unless set).
class Screen {
public:
  static int width();
  static int height();
  /// Set by the window on creation and resize, or by a headless run.
  static void SetSize(int width, int height);
  /// True while the window fills the screen.
  static bool fullscreen();
  /// Asks the window to fill the screen or be a window; false (nothing changes) without a window or when refused.
  static bool RequestFullscreen(bool fullscreen);
  /// Set by the window while it exists: how it changes mode (empty: no window).
  static void SetFullscreenHandler(std::function<bool(bool)> handler);
  /// Set by the window when its mode changes.
  static void SetFullscreenState(bool fullscreen);
};

} // namespace vb
