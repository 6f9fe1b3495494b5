#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vb::test {

/// One RGBA pixel.
struct Rgba {
  uint8_t r, g, b, a;
};

/// Gives the colour of pixel (x, y), y counted from the top row.
using PixelFunction = std::function<Rgba(int x, int y)>;

/// A PNG file encoded with libpng.
std::vector<uint8_t> MakePng(int width, int height, const PixelFunction& pixel);
/// A JPEG file encoded with libjpeg at high quality (alpha is dropped); `scans` above 0 makes it progressive:
/// 10 for the usual script, and up to 190 (the DC, then each AC coefficient of each component in a scan of its own).
std::vector<uint8_t> MakeJpeg(int width, int height, const PixelFunction& pixel, int scans = 0);
/// The top half red, the bottom half blue (alpha `alpha`): shows whether rows come out the right way up.
PixelFunction RedOverBlue(int height, uint8_t alpha = 255);
/// Writes bytes to a file; false when that failed.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
/// Writes text to a file; false when that failed.
bool WriteFile(const std::string& path, const std::string& text);

} // namespace vb::test
