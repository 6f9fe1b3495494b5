#pragma once

namespace vb {

/// Size of the game's drawing surface in pixels: the window's drawable size, or the size a headless
/// run pretends to have (1280 x 720 unless set).
class Screen {
public:
  static int width();
  static int height();
  /// Set by the window on creation and resize, or by a headless run.
  static void SetSize(int width, int height);
};

} // namespace vb
