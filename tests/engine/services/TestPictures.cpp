#include "tests/engine/services/TestPictures.h"

#include <cstdio>
#include <fstream>

#include <jpeglib.h>
#include <png.h>

namespace vb::test {

std::vector<uint8_t> MakePng(int width, int height, const PixelFunction& pixel) {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Rgba p = pixel(x, y);
      rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
    }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_get_memory_size(image, size, 0, rgba.data(), 0, nullptr)) return {};
  std::vector<uint8_t> file(size);
  if (!png_image_write_to_memory(&image, file.data(), &size, 0, rgba.data(), 0, nullptr)) return {};
  file.resize(size);
  return file;
}

namespace {

// The DC of all components, then one scan per AC coefficient and component: 1 + 3 * 63 scans at most.
std::vector<jpeg_scan_info> OneCoefficientPerScan(int scans) {
  std::vector<jpeg_scan_info> script = {{3, {0, 1, 2, 0}, 0, 0, 0, 0}};
  for (int component = 0; component < 3; ++component)
    for (int k = 1; k <= 63; ++k) script.push_back({1, {component, 0, 0, 0}, k, k, 0, 0});
  script.resize(static_cast<size_t>(scans));
  return script;
}

} // namespace

std::vector<uint8_t> MakeJpeg(int width, int height, const PixelFunction& pixel, int scans) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  // A partial script leaves coefficients unsent, which decoders allow: they read as zero.
  const std::vector<jpeg_scan_info> script = scans > 10 ? OneCoefficientPerScan(scans) : std::vector<jpeg_scan_info>();
  if (scans > 0 && scans <= 10) jpeg_simple_progression(&info);
  if (!script.empty()) {
    info.scan_info = script.data();
    info.num_scans = static_cast<int>(script.size());
  }
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgba p = pixel(x, y);
      row[x * 3] = p.r;
      row[x * 3 + 1] = p.g;
      row[x * 3 + 2] = p.b;
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<uint8_t> file(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  free(buffer);
  return file;
}

PixelFunction RedOverBlue(int height, uint8_t alpha) {
  return [height, alpha](int, int y) { return y < height / 2 ? Rgba{255, 0, 0, alpha} : Rgba{0, 0, 255, alpha}; };
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool WriteFile(const std::string& path, const std::string& text) {
  return WriteFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

} // namespace vb::test
