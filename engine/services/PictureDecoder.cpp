#include "engine/services/PictureDecoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <png.h>

namespace vb {
namespace {

using Result = PictureDecoder::Result;

constexpr uint8_t PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint8_t JPEG_SIGNATURE[] = {0xff, 0xd8, 0xff};

template <size_t N> bool StartsWith(std::span<const uint8_t> bytes, const uint8_t (&signature)[N]) {
  return bytes.size() >= N && std::equal(signature, signature + N, bytes.begin());
}

Result Failure(std::string error) { return {nullptr, std::move(error)}; }

// Empty when the picture fits, else the reason it is refused.
std::string CheckSize(unsigned long width, unsigned long height, int maxSide) {
  const auto limit = static_cast<unsigned long>(maxSide);
  if (width > 0 && height > 0 && width <= limit && height <= limit) return "";
  return "picture of " + std::to_string(width) + "x" + std::to_string(height) + " pixels is outside the limit of " +
         std::to_string(maxSide) + " pixels a side";
}

std::shared_ptr<Texture2D> NewTexture(unsigned width, unsigned height) {
  auto texture = std::make_shared<Texture2D>();
  texture->width = static_cast<int>(width);
  texture->height = static_cast<int>(height);
  texture->format = Texture2D::Format::Rgba8;
  texture->pixels.assign(static_cast<size_t>(width) * height * 4, 0);
  return texture;
}

Result DecodePng(std::span<const uint8_t> bytes, int maxSide) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return Failure(std::string("PNG: ") + image.message);
  if (std::string tooLarge = CheckSize(image.width, image.height, maxSide); !tooLarge.empty()) {
    png_image_free(&image);
    return Failure(tooLarge);
  }
  image.format = PNG_FORMAT_RGBA;
  std::shared_ptr<Texture2D> texture = NewTexture(image.width, image.height);
  // A negative stride stores the bottom row first, as Texture2D wants.
  const int stride = -static_cast<int>(PNG_IMAGE_ROW_STRIDE(image));
  if (!png_image_finish_read(&image, nullptr, texture->pixels.data(), stride, nullptr))
    return Failure(std::string("PNG: ") + image.message);
  return {texture, ""};
}

// libjpeg reports errors by calling error_exit, which must not return: it jumps back into ReadJpeg.
// Corrupt-data warnings count as errors too, so a damaged file is refused rather than shown half grey.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JpegErrorExit(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  errors->manager.format_message(info, errors->message);
  std::longjmp(errors->jump, 1);
}

void JpegEmitMessage(j_common_ptr info, int level) {
  if (level < 0) JpegErrorExit(info);
}

// What ReadJpeg works on. It lives in the caller's frame, so a jump out of libjpeg skips no destructor
// and leaves its members intact.
struct JpegJob {
  std::span<const uint8_t> bytes;
  int maxSide = 0;
  std::shared_ptr<Texture2D> texture;
  std::string error;
};

void ReadJpeg(JpegJob& job) {
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JpegErrorExit;
  errors.manager.emit_message = JpegEmitMessage;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    job.texture.reset();
    job.error = std::string("JPEG: ") + errors.message;
    return;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, job.bytes.data(), static_cast<unsigned long>(job.bytes.size()));
  jpeg_read_header(&info, TRUE);
  job.error = CheckSize(info.image_width, info.image_height, job.maxSide);
  if (job.error.empty()) {
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    job.texture = NewTexture(info.output_width, info.output_height);
    const size_t rowBytes = static_cast<size_t>(info.output_width) * 4;
    while (info.output_scanline < info.output_height) {
      // Rows arrive top first; Texture2D keeps the bottom row first.
      JSAMPROW row = job.texture->pixels.data() + (info.output_height - 1 - info.output_scanline) * rowBytes;
      jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
  }
  jpeg_destroy_decompress(&info);
}

Result DecodeJpeg(std::span<const uint8_t> bytes, int maxSide) {
  JpegJob job;
  job.bytes = bytes;
  job.maxSide = maxSide;
  ReadJpeg(job);
  if (!job.error.empty()) return Failure(job.error);
  return {job.texture, ""};
}

} // namespace

PictureDecoder::Result PictureDecoder::Decode(std::span<const uint8_t> bytes, int maxSide) {
  if (StartsWith(bytes, PNG_SIGNATURE)) return DecodePng(bytes, maxSide);
  if (StartsWith(bytes, JPEG_SIGNATURE)) return DecodeJpeg(bytes, maxSide);
  return Failure("not a PNG or JPEG picture");
}

} // namespace vb
