#include "content/match/PitchTextures.h"

#include "content/match/ArenaBuilder.h"
#include "content/match/ArenaMeshes.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace PitchTextures {
namespace {

// About eight texels a unit over the 60 x 122 floor: fine enough for the near grass, small enough to paint at once.
constexpr int WIDTH = 512;
constexpr int HEIGHT = 1024;

/// The colour of the floor at (x, z), in world units from the middle of the pitch.
using Shade = std::function<vb::Color(float x, float z)>;

uint8_t Byte(float value) { return static_cast<uint8_t>(std::lround(vb::Mathf::Clamp01(value) * 255.0f)); }

/// A value in [-1, 1] for one lattice point.
float Lattice(int x, int y, uint32_t seed) {
  const uint32_t h =
      ArenaMeshes::Hash(static_cast<uint32_t>(x) * 73856093U ^ static_cast<uint32_t>(y) * 19349663U ^ seed * 83492791U);
  return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f;
}

float Smooth(float t) { return t * t * (3 - 2 * t); }

/// Grain: a different value in [-1, 1] for every texel.
float Grain(int x, int y, uint32_t seed) { return Lattice(x, y, seed + 101); }

/// 0 outside, 1 inside an ellipse round (cx, cz) with radii (rx, rz), fading softly to its rim.
float Blob(float x, float z, float cx, float cz, float rx, float rz) {
  const float d = std::hypot((x - cx) / rx, (z - cz) / rz);
  return vb::Mathf::Clamp01(1.0f - d * d);
}

/// How worn the floor is at (x, z): the goal mouths, the penalty spots and the centre.
float Wear(float x, float z) {
  const float line = ArenaBuilder::HALF_LENGTH;
  float wear = Blob(x, z, 0, 0, 4.5f, 3.5f);
  for (float side : {-1.0f, 1.0f}) {
    wear = std::max(wear, Blob(x, z, 0, side * (line - 2.5f), 9, 5));
    wear = std::max(wear, 0.6f * Blob(x, z, 0, side * (line - 18), 2.5f, 2.5f));
  }
  return wear;
}

std::shared_ptr<vb::Texture2D> Painted(Floor floor, Shade shade) {
  auto picture = std::make_shared<vb::Texture2D>();
  picture->width = WIDTH;
  picture->height = HEIGHT;
  picture->mipmaps = true;
  picture->paint = [floor, shade = std::move(shade)](std::vector<uint8_t>& pixels) {
    pixels.resize(static_cast<size_t>(WIDTH) * HEIGHT * 4);
    for (int y = 0; y < HEIGHT; ++y)
      for (int x = 0; x < WIDTH; ++x) {
        const float wx = ((static_cast<float>(x) + 0.5f) / WIDTH - 0.5f) * floor.width;
        const float wz = ((static_cast<float>(y) + 0.5f) / HEIGHT - 0.5f) * floor.length;
        const vb::Color c = shade(wx, wz);
        uint8_t* pixel = &pixels[(static_cast<size_t>(y) * WIDTH + static_cast<size_t>(x)) * 4];
        pixel[0] = Byte(c.r);
        pixel[1] = Byte(c.g);
        pixel[2] = Byte(c.b);
        pixel[3] = 255;
      }
  };
  return picture;
}

/// The texel (x, z) falls in, for grain that stays put when the picture is painted again.
int TexelX(float x, Floor floor) { return static_cast<int>((x / floor.width + 0.5f) * WIDTH); }
int TexelZ(float z, Floor floor) { return static_cast<int>((z / floor.length + 0.5f) * HEIGHT); }

/// Signed distance from the rounded outline the border line follows (negative inside).
float FromBorder(float x, float z) {
  constexpr float INSET = 1.5f;
  const float r = ArenaBuilder::CORNER_RADIUS - INSET;
  const float qx = std::abs(x) - (ArenaBuilder::HALF_WIDTH - INSET - r);
  const float qz = std::abs(z) - (ArenaBuilder::HALF_LENGTH - INSET - r);
  return std::hypot(std::max(qx, 0.0f), std::max(qz, 0.0f)) + std::min(std::max(qx, qz), 0.0f) - r;
}

/// Inside one of the boxes in front of the goals, with its arc.
bool InBox(float x, float z) {
  const float front = ArenaBuilder::HALF_LENGTH - 12;
  if (std::abs(z) > front) return std::abs(x) < 14;
  return std::hypot(x, std::abs(z) - front) < 6;
}

} // namespace

float Noise(float x, float y, uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float tx = Smooth(x - fx), ty = Smooth(y - fy);
  const float bottom = vb::Mathf::Lerp(Lattice(ix, iy, seed), Lattice(ix + 1, iy, seed), tx);
  const float top = vb::Mathf::Lerp(Lattice(ix, iy + 1, seed), Lattice(ix + 1, iy + 1, seed), tx);
  return vb::Mathf::Lerp(bottom, top, ty);
}

std::shared_ptr<vb::Texture2D> Grass(Floor floor, int bands) {
  return Painted(floor, [floor, bands](float x, float z) {
    // Mown bands across the pitch with a soft edge where the mower turned, crossed by fainter ones.
    const float band = (z / floor.length + 0.5f) * static_cast<float>(bands);
    const float edge = Smooth(vb::Mathf::Clamp01(0.5f + 4.0f * std::sin(band * 3.14159265f)));
    const float across = std::sin((x / floor.width + 0.5f) * 3.14159265f * 8.0f) > 0 ? 0.035f : 0.0f;
    float light = 0.86f + 0.14f * edge - across;
    light += 0.05f * Noise(x / 3.0f, z / 3.0f, 1) + 0.035f * Noise(x / 0.7f, z / 0.7f, 2) +
             0.03f * Grain(TexelX(x, floor), TexelZ(z, floor), 3);
    // Worn patches go yellow and patchy, the bare earth showing through.
    const float wear = Wear(x, z) * Smooth(vb::Mathf::Clamp01(0.55f + 0.9f * Noise(x / 1.3f, z / 1.3f, 4)));
    const vb::Color tint = vb::Color::Lerp({1, 1, 1, 1}, {1.0f, 0.88f, 0.6f, 1}, wear);
    light *= 1.0f + 0.06f * wear;
    return vb::Color(tint.r * light, tint.g * light, tint.b * light, 1);
  });
}

std::shared_ptr<vb::Texture2D> Court(Floor floor) {
  return Painted(floor, [floor](float x, float z) {
    constexpr float TILE = 3.0f;
    const float tx = x / TILE + 100, tz = z / TILE + 100;
    const bool odd = (static_cast<int>(tx) + static_cast<int>(tz)) % 2 != 0;
    const float seam = std::min(std::abs(tx - std::round(tx)), std::abs(tz - std::round(tz))) * TILE;
    vb::Color base{1, 1, 1, 1};
    if (FromBorder(x, z) > 0)
      base = {0.62f, 0.56f, 0.92f, 1}; // the run-off outside the border, in the darker trim colour
    else if (InBox(x, z) || std::hypot(x, z) < 9)
      base = {0.78f, 0.88f, 1.0f, 1};
    float light = (odd ? 0.96f : 1.0f) * (seam < 0.06f ? 0.84f : 1.0f);
    // A faint sheen that drifts across the panels, and the grain of the surface.
    light += 0.03f * Noise(x / 9.0f, z / 9.0f, 5) + 0.015f * Grain(TexelX(x, floor), TexelZ(z, floor), 6);
    return vb::Color(base.r * light, base.g * light, base.b * light, 1);
  });
}

std::shared_ptr<vb::Texture2D> Sand(Floor floor) {
  return Painted(floor, [floor](float x, float z) {
    const float churned = Wear(x, z);
    // Rake lines across the pitch, bent by the drifts; the churned patches lose them.
    const float phase = z * 6.2831853f / 1.1f + 3.0f * Noise(x / 6.0f, z / 6.0f, 7);
    const float rake = 0.035f * std::sin(phase) * (1.0f - churned) * (0.6f + 0.4f * Noise(x / 3.0f, z / 3.0f, 11));
    const float drift = Noise(x / 11.0f, z / 11.0f, 8);
    float light = 0.93f + rake + 0.05f * drift + 0.04f * Noise(x / 1.5f, z / 1.5f, 9) +
                  0.06f * Grain(TexelX(x, floor), TexelZ(z, floor), 10) - 0.07f * churned;
    // Dry crests go pale, damp hollows warmer.
    const vb::Color tint = vb::Color::Lerp({1.0f, 0.95f, 0.9f, 1}, {1.04f, 1.04f, 1.06f, 1}, vb::Mathf::Clamp01(0.5f + drift));
    return vb::Color(tint.r * light, tint.g * light, tint.b * light, 1);
  });
}

} // namespace PitchTextures
