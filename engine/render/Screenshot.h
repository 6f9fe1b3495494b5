#pragma once

#include "engine/math/Rect.h"

#include <string>

namespace vb {

struct PixelImage;

/// Reads the picture of the frame being drawn. Call it after drawing and before presenting: in a
/// sequence after `co_await EndOfFrame()`, or through RenderSystem::RequestScreenshot. Headless there
/// is no picture: every call logs and returns false.
class Screenshot {
public:
  /// Reads a block of screen pixels (origin lower-left) as RGB rows from the top down.
  static bool ReadPixels(const Rect& pixels, PixelImage& image);
  /// Saves the whole screen as a PNG file.
  static bool SavePng(const std::string& path);
  /// Saves a block of screen pixels as a PNG file.
  static bool SavePng(const std::string& path, const Rect& pixels);
};

} // namespace vb
