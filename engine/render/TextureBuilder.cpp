#include "engine/render/TextureBuilder.h"

#include <algorithm>
#include <cmath>

namespace vb {

std::shared_ptr<Texture2D> TextureBuilder::SoftDot(int size) {
  auto texture = std::make_shared<Texture2D>();
  texture->width = texture->height = size;
  texture->format = Texture2D::Format::Alpha8;
  texture->pixels.resize(static_cast<size_t>(size) * static_cast<size_t>(size));
  const float centre = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - centre) / centre, dy = (static_cast<float>(y) + 0.5f - centre) / centre;
      const float falloff = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      texture->pixels[static_cast<size_t>(y * size + x)] =
          static_cast<uint8_t>(std::lround(255.0f * falloff * falloff * (3 - 2 * falloff)));
    }
  return texture;
}

} // namespace vb
