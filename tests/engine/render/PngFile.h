#pragma once

#include "engine/render/PixelImage.h"

#include <png.h>

#include <string>

namespace vb::test {

/// Reads a PNG file as 8-bit RGB, rows from the top; false when it is not a readable PNG.
inline bool ReadPngRgb(const std::string& path, PixelImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  png.format = PNG_FORMAT_RGB;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.channels = 3;
  image.pixels.resize(PNG_IMAGE_SIZE(png));
  const bool ok = png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr) != 0;
  png_image_free(&png);
  return ok;
}

/// Reads PNG bytes as 8-bit RGBA, rows from the top; false when they are not a readable PNG.
inline bool DecodePngRgba(const std::vector<uint8_t>& bytes, PixelImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return false;
  png.format = PNG_FORMAT_RGBA;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.channels = 4;
  image.pixels.resize(PNG_IMAGE_SIZE(png));
  const bool ok = png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr) != 0;
  png_image_free(&png);
  return ok;
}

} // namespace vb::test
