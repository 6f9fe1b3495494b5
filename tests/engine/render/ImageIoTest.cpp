#include "engine/render/ImageIo.h"
#include "engine/core/Log.h"
#include "engine/render/PixelImage.h"
#include "tests/engine/render/PngFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace vb {
namespace {

PixelImage Gradient(int width, int height, int channels) {
  PixelImage image{width, height, channels, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < channels; ++c) image.pixels.push_back(static_cast<uint8_t>((x * 37 + y * 91 + c * 53) & 0xFF));
  return image;
}

TEST(ImageIoTest, PngKeepsEveryPixelInItsPlace) {
  for (const int channels : {3, 4}) {
    const PixelImage image = Gradient(7, 5, channels);
    const std::vector<uint8_t> png = ImageIo::EncodePng(image);
    ASSERT_GT(png.size(), 8u);
    PixelImage decoded;
    ASSERT_TRUE(test::DecodePngRgba(png, decoded));
    ASSERT_EQ(decoded.width, 7);
    ASSERT_EQ(decoded.height, 5);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x)
        for (int c = 0; c < 4; ++c) {
          const int expected = c < channels ? image.At(x, y)[c] : 255;
          ASSERT_EQ(decoded.At(x, y)[c], expected) << channels << " channels, pixel " << x << "," << y << " channel " << c;
        }
  }
}

TEST(ImageIoTest, RefusesMalformedImagesAndUnwritablePaths) {
  LogCapture capture;
  PixelImage short_{4, 4, 3, std::vector<uint8_t>(10)};
  EXPECT_TRUE(ImageIo::EncodePng(short_).empty());
  EXPECT_TRUE(ImageIo::EncodePng(PixelImage{0, 0, 3, {}}).empty());
  EXPECT_TRUE(ImageIo::EncodePng(PixelImage{1, 1, 2, {0, 0}}).empty());
  EXPECT_FALSE(ImageIo::WritePng("/nonexistent-folder/shot.png", Gradient(2, 2, 3)));
  EXPECT_TRUE(capture.Contains("cannot write /nonexistent-folder/shot.png"));
}

TEST(ImageIoTest, WritePngReplacesTheFile) {
  const auto path = std::filesystem::temp_directory_path() / ("vb-imageio-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(ImageIo::WritePng(path.string(), Gradient(16, 16, 3)));
  ASSERT_TRUE(ImageIo::WritePng(path.string(), Gradient(3, 2, 3)));
  PixelImage read;
  ASSERT_TRUE(test::ReadPngRgb(path.string(), read));
  EXPECT_EQ(read.width, 3);
  EXPECT_EQ(read.height, 2);
  EXPECT_EQ(read.pixels, Gradient(3, 2, 3).pixels);
  std::filesystem::remove(path);
}

} // namespace
} // namespace vb
