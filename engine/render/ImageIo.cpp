#include "engine/render/ImageIo.h"

#include "engine/core/Log.h"

#include <png.h>

#include <cstdio>

namespace vb {
namespace {

constexpr const char* TAG = "ImageIo";

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

bool IsValid(const PixelImage& image) {
  return image.width > 0 && image.height > 0 && (image.channels == 3 || image.channels == 4) &&
         image.pixels.size() ==
             static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * static_cast<size_t>(image.channels);
}

/// Runs libpng's writer into `out`. Kept free of C++ objects with destructors: libpng reports errors
/// with longjmp.
bool Encode(const PixelImage& image, std::vector<uint8_t>& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               image.channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 3); // screenshots are big; favour speed
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) png_write_row(png, const_cast<png_bytep>(image.At(0, y)));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

} // namespace

std::vector<uint8_t> ImageIo::EncodePng(const PixelImage& image) {
  std::vector<uint8_t> bytes;
  if (!IsValid(image)) {
    Log::Error(TAG, "cannot encode an image of " + std::to_string(image.width) + "x" + std::to_string(image.height) + "x" +
                        std::to_string(image.channels) + " with " + std::to_string(image.pixels.size()) + " bytes");
    return bytes;
  }
  if (!Encode(image, bytes)) {
    Log::Error(TAG, "PNG encoding failed");
    bytes.clear();
  }
  return bytes;
}

bool ImageIo::WritePng(const std::string& path, const PixelImage& image) {
  const std::vector<uint8_t> bytes = EncodePng(image);
  if (bytes.empty()) return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  const bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool closed = file && std::fclose(file) == 0;
  if (!written || !closed) Log::Error(TAG, "cannot write " + path);
  return written && closed;
}

} // namespace vb
