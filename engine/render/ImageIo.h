#pragma once

#include "engine/render/PixelImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vb {

/// Encodes pictures as PNG (libpng).
class ImageIo {
public:
  /// The image as PNG bytes; empty (with a log line) when it cannot be encoded.
  static std::vector<uint8_t> EncodePng(const PixelImage& image);
  /// Writes the image as a PNG file, replacing any file of that name; false with a log line on failure.
  static bool WritePng(const std::string& path, const PixelImage& image);
};

} // namespace vb
