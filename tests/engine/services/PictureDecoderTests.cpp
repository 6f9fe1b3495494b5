#include "engine/services/PictureDecoder.h"

#include "tests/engine/services/TestPictures.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vb {
namespace {

// The pixel at (x, y) counted from the bottom row, as Texture2D stores them.
test::Rgba PixelAt(const Texture2D& texture, int x, int y) {
  const uint8_t* p = texture.pixels.data() + (static_cast<size_t>(y) * texture.width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

void ExpectNear(test::Rgba actual, test::Rgba expected, int tolerance) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
  EXPECT_NEAR(actual.a, expected.a, tolerance);
}

std::vector<uint8_t> FirstHalf(std::vector<uint8_t> bytes) {
  bytes.resize(bytes.size() / 2);
  return bytes;
}

std::vector<uint8_t> Scrambled(std::vector<uint8_t> bytes, size_t keep) {
  for (size_t i = keep; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 131 + 7);
  return bytes;
}

// 41 bytes: a 1x1 picture's header, then a text chunk whose length field says 2 GiB - 1 and no more data.
std::vector<uint8_t> PngWithHugeTextChunk() {
  std::vector<uint8_t> bytes = test::MakePng(1, 1, test::RedOverBlue(1));
  bytes.resize(33); // signature and IHDR
  bytes.insert(bytes.end(), {0x7f, 0xff, 0xff, 0xff, 't', 'E', 'X', 't'});
  return bytes;
}

TEST(PictureDecoderTest, DecodesTheRightWayUpWithinTheSizeLimit) {
  struct Row {
    const char* name;
    std::vector<uint8_t> bytes;
    int width, height;
    uint8_t alpha;
    int tolerance; ///< JPEG is lossy
  };
  const Row rows[] = {
      {"png", test::MakePng(4, 6, test::RedOverBlue(6)), 4, 6, 255, 0},
      {"png with alpha", test::MakePng(3, 2, test::RedOverBlue(2, 128)), 3, 2, 128, 0},
      {"png at the limit", test::MakePng(4096, 2, test::RedOverBlue(2)), 4096, 2, 255, 0},
      {"jpeg", test::MakeJpeg(16, 16, test::RedOverBlue(16)), 16, 16, 255, 12},
      {"progressive jpeg", test::MakeJpeg(16, 16, test::RedOverBlue(16), 10), 16, 16, 255, 12},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const PictureDecoder::Result result = PictureDecoder::Decode(row.bytes, 4096);
    ASSERT_EQ(result.error, "");
    ASSERT_NE(result.texture, nullptr);
    const Texture2D& texture = *result.texture;
    EXPECT_EQ(texture.format, Texture2D::Format::Rgba8);
    ASSERT_EQ(texture.width, row.width);
    ASSERT_EQ(texture.height, row.height);
    ASSERT_EQ(texture.pixels.size(), static_cast<size_t>(row.width) * row.height * 4);
    ExpectNear(PixelAt(texture, 0, 0), {0, 0, 255, row.alpha}, row.tolerance);
    ExpectNear(PixelAt(texture, row.width - 1, row.height - 1), {255, 0, 0, row.alpha}, row.tolerance);
  }
}

TEST(PictureDecoderTest, RefusesOversizedDamagedAndForeignFiles) {
  const std::vector<uint8_t> png = test::MakePng(8, 8, test::RedOverBlue(8));
  const std::vector<uint8_t> jpeg = test::MakeJpeg(32, 32, test::RedOverBlue(32));
  struct Row {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* error;
  };
  const Row rows[] = {
      {"png too wide", test::MakePng(4097, 1, test::RedOverBlue(1)), "4097x1 pixels is outside the limit"},
      {"jpeg too tall", test::MakeJpeg(8, 5000, test::RedOverBlue(5000)), "8x5000 pixels is outside the limit"},
      {"png cut short", FirstHalf(png), "PNG"},
      {"png scrambled after its header", Scrambled(png, 40), "PNG"},
      {"jpeg cut short", FirstHalf(jpeg), "JPEG"},
      {"jpeg scrambled after its header", Scrambled(jpeg, 200), "JPEG"},
      {"png declaring a 2-GiB text chunk", PngWithHugeTextChunk(), "more than the limit"},
      {"jpeg of 190 scans", test::MakeJpeg(16, 16, test::RedOverBlue(16), 190), "more than 100 scans"},
      {"gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, "not a PNG or JPEG"},
      {"empty", {}, "not a PNG or JPEG"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const PictureDecoder::Result result = PictureDecoder::Decode(row.bytes, 4096);
    EXPECT_EQ(result.texture, nullptr);
    EXPECT_NE(result.error.find(row.error), std::string::npos) << result.error;
  }
}

} // namespace
} // namespace vb
