#include "engine/services/PictureDecoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace vb {
namespace {

using Result = PictureDecoder::Result;

constexpr uint8_t PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint8_t JPEG_SIGNATURE[] = {0xff, 0xd8, 0xff};

template <size_t N>
bool StartsWith(std::span<const uint8_t> bytes, const uint8_t (&signature)[N]) {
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

// The most libpng may allocate at once. A chunk declares its own length (up to 2 GiB) and libpng
// allocates that much before reading it; rows of the largest picture allowed need far less.
constexpr png_alloc_size_t MAX_PNG_ALLOCATION = 8u << 20;
// Text, palette-suggestion and unknown chunks kept; real pictures carry a handful.
constexpr png_uint_32 MAX_PNG_ANCILLARY_CHUNKS = 64;

// What ReadPng works on; like JpegJob it lives in the caller's frame, so a jump out of libpng skips no
// destructor. The row pointers are made before reading starts for the same reason.
struct PngJob {
  std::span<const uint8_t> bytes;
  size_t offset = 0;
  int maxSide = 0;
  std::shared_ptr<Texture2D> texture;
  std::vector<png_bytep> rows;
  std::string error;
};

[[noreturn]] void PngError(png_structp png, png_const_charp message) {
  static_cast<PngJob*>(png_get_error_ptr(png))->error = std::string("PNG: ") + message;
  png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// Refuses the picture rather than the one allocation: libpng would skip a chunk it cannot hold and go on.
png_voidp PngAllocate(png_structp png, png_alloc_size_t size) {
  if (size <= MAX_PNG_ALLOCATION) return std::malloc(size);
  static_cast<PngJob*>(png_get_mem_ptr(png))->error =
      "PNG: a chunk asks for " + std::to_string(size) + " bytes, more than the limit of " + std::to_string(MAX_PNG_ALLOCATION);
  png_longjmp(png, 1);
}

void PngRelease(png_structp, png_voidp memory) { std::free(memory); }

void PngRead(png_structp png, png_bytep out, size_t count) {
  PngJob& job = *static_cast<PngJob*>(png_get_io_ptr(png));
  if (count > job.bytes.size() - job.offset) png_error(png, "read beyond end of data");
  std::copy_n(job.bytes.data() + job.offset, count, out);
  job.offset += count;
}

// Every PNG kind becomes 8-bit RGBA.
void AskForRgba(png_structp png) {
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
}

void ReadPngInto(PngJob& job, png_structp png, png_infop info) {
  png_set_read_fn(png, &job, PngRead);
  png_set_chunk_malloc_max(png, MAX_PNG_ALLOCATION);
  png_set_chunk_cache_max(png, MAX_PNG_ANCILLARY_CHUNKS);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  job.error = CheckSize(width, height, job.maxSide);
  if (!job.error.empty()) return;
  AskForRgba(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_error(png, "unexpected row size");
  job.texture = NewTexture(width, height);
  // Rows arrive top first; Texture2D keeps the bottom row first.
  for (png_uint_32 y = 0; y < height; ++y)
    job.rows[y] = job.texture->pixels.data() + static_cast<size_t>(height - 1 - y) * width * 4;
  png_read_image(png, job.rows.data());
  png_read_end(png, nullptr);
}

void ReadPng(PngJob& job) {
  png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &job, PngError, PngWarning, &job, PngAllocate, PngRelease);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    job.error = "PNG: out of memory";
    return;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    job.texture.reset();
    return;
  }
  ReadPngInto(job, png, info);
  png_destroy_read_struct(&png, &info, nullptr);
}

Result DecodePng(std::span<const uint8_t> bytes, int maxSide) {
  PngJob job;
  job.bytes = bytes;
  job.maxSide = maxSide;
  job.rows.resize(static_cast<size_t>(std::max(maxSide, 0)));
  ReadPng(job);
  if (!job.error.empty()) return Failure(job.error);
  return {job.texture, ""};
}

// libjpeg reports errors by calling error_exit, which must not return: it jumps back into ReadJpeg.
// Corrupt-data warnings count as errors too, so a damaged file is refused rather than shown half grey.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Each scan of a progressive JPEG passes over the whole picture again; encoders write ten or so, and a
// file of thousands takes seconds of the web worker.
constexpr int MAX_JPEG_SCANS = 100;

[[noreturn]] void JpegErrorExit(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  errors->manager.format_message(info, errors->message);
  std::longjmp(errors->jump, 1);
}

void JpegEmitMessage(j_common_ptr info, int level) {
  if (level < 0) JpegErrorExit(info);
}

void JpegProgress(j_common_ptr info) {
  const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (!info->is_decompressor || decompress->input_scan_number <= MAX_JPEG_SCANS) return;
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  std::snprintf(errors->message, sizeof errors->message, "more than %d scans", MAX_JPEG_SCANS);
  std::longjmp(errors->jump, 1);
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
  jpeg_progress_mgr progress{};
  progress.progress_monitor = JpegProgress;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    job.texture.reset();
    job.error = std::string("JPEG: ") + errors.message;
    return;
  }
  jpeg_create_decompress(&info);
  info.progress = &progress; // after the create, which clears everything but the error manager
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
