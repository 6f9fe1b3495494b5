#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vb {

/// Pixels in memory, rows from the top down (as picture files store them), 8 bits per channel.
struct PixelImage {
  int width = 0;               ///< pixels
  int height = 0;              ///< pixels
  int channels = 3;            ///< 3: RGB, 4: RGBA
  std::vector<uint8_t> pixels; ///< width * height * channels bytes

  /// The first byte of the pixel at column x, row y (0: top).
  const uint8_t* At(int x, int y) const {
    return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                               static_cast<std::size_t>(channels);
  }
};

} // namespace vb
