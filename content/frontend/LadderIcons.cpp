#include "content/frontend/LadderIcons.h"

#include "engine/math/Mathf.h"
#include "engine/math/Vec2.h"
#include "engine/render/DrawList2D.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace LadderIcons {
namespace {

constexpr int SIZE = 128;
constexpr int SAMPLES = 2; // per axis: the small icons stay crisp when scaled down

/// Coverage of a point by a shape, 0..1, in units of the icon (0..1 across, y up).
using Shape = std::function<float(vb::Vec2)>;

// Signed distances (negative inside), in icon units.
float Disc(vb::Vec2 p, vb::Vec2 c, float r) { return (p - c).magnitude() - r; }
float Rect(vb::Vec2 p, vb::Vec2 c, vb::Vec2 half, float corner = 0) {
  const float dx = std::max(std::abs(p.x - c.x) - half.x + corner, 0.0f);
  const float dy = std::max(std::abs(p.y - c.y) - half.y + corner, 0.0f);
  const float inside = std::min(std::max(std::abs(p.x - c.x) - half.x, std::abs(p.y - c.y) - half.y) + corner, 0.0f);
  return std::sqrt(dx * dx + dy * dy) + inside - corner;
}
float Line(vb::Vec2 p, vb::Vec2 a, vb::Vec2 b, float r) {
  const vb::Vec2 pa = p - a, ba = b - a;
  const float h = vb::Mathf::Clamp01(vb::Vec2::Dot(pa, ba) / vb::Vec2::Dot(ba, ba));
  return (pa - ba * h).magnitude() - r;
}

// A shape given as a distance, with a one-pixel soft edge.
Shape Solid(std::function<float(vb::Vec2)> distance) {
  return [distance](vb::Vec2 p) { return vb::Mathf::Clamp01(0.5f - distance(p) * SIZE); };
}

std::shared_ptr<const vb::Texture2D> Rasterise(const Shape& coverage) {
  auto picture = std::make_shared<vb::Texture2D>();
  picture->width = picture->height = SIZE;
  picture->format = vb::Texture2D::Format::Rgba8;
  picture->pixels.resize(SIZE * SIZE * 4, 255);
  constexpr float step = 1.0f / (SIZE * SAMPLES);
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) {
      float sum = 0;
      for (int sy = 0; sy < SAMPLES; ++sy)
        for (int sx = 0; sx < SAMPLES; ++sx)
          sum += coverage(
              {(static_cast<float>(x * SAMPLES + sx) + 0.5f) * step, (static_cast<float>(y * SAMPLES + sy) + 0.5f) * step});
      picture->pixels[static_cast<size_t>((y * SIZE + x) * 4 + 3)] = static_cast<uint8_t>(sum / (SAMPLES * SAMPLES) * 255);
    }
  return picture;
}

const vb::Vec2 CENTRE{0.5f, 0.5f};

} // namespace

std::shared_ptr<const vb::Texture2D> Ring() {
  static const auto picture = Rasterise(Solid([](vb::Vec2 p) { return std::abs(Disc(p, CENTRE, 0.41f)) - 0.07f; }));
  return picture;
}

std::shared_ptr<const vb::Texture2D> Halo() {
  static const auto picture = Rasterise([](vb::Vec2 p) {
    const float d = std::abs(Disc(p, CENTRE, 0.42f));
    return vb::Mathf::Clamp01(1 - d / 0.07f) * vb::Mathf::Clamp01(1 - d / 0.07f);
  });
  return picture;
}

std::shared_ptr<const vb::Texture2D> Tick() {
  static const auto picture = Rasterise(Solid([](vb::Vec2 p) {
    return std::min(Line(p, {0.2f, 0.52f}, {0.42f, 0.3f}, 0.075f), Line(p, {0.42f, 0.3f}, {0.8f, 0.72f}, 0.075f));
  }));
  return picture;
}

std::shared_ptr<const vb::Texture2D> Cross() {
  static const auto picture = Rasterise(Solid([](vb::Vec2 p) {
    return std::min(Line(p, {0.25f, 0.25f}, {0.75f, 0.75f}, 0.075f), Line(p, {0.25f, 0.75f}, {0.75f, 0.25f}, 0.075f));
  }));
  return picture;
}

std::shared_ptr<const vb::Texture2D> Dot() {
  static const auto picture = Rasterise(Solid([](vb::Vec2 p) { return Disc(p, CENTRE, 0.2f); }));
  return picture;
}

std::shared_ptr<const vb::Texture2D> Trophy() {
  static const auto picture = Rasterise(Solid([](vb::Vec2 p) {
    // The bowl: the lower half of a disc under a flat rim.
    const float bowl = std::max(Disc(p, {0.5f, 0.66f}, 0.24f), p.y - 0.8f);
    const float handles =
        std::min(std::abs(Disc(p, {0.27f, 0.66f}, 0.1f)) - 0.035f, std::abs(Disc(p, {0.73f, 0.66f}, 0.1f)) - 0.035f);
    const float stem = Rect(p, {0.5f, 0.33f}, {0.05f, 0.1f});
    const float foot = Rect(p, {0.5f, 0.18f}, {0.2f, 0.055f}, 0.03f);
    return std::min({bowl, std::max(handles, -bowl), stem, foot});
  }));
  return picture;
}

std::shared_ptr<const vb::Texture2D> GiftBox() {
  static const auto picture = Rasterise([](vb::Vec2 p) {
    const float box = Rect(p, {0.5f, 0.36f}, {0.3f, 0.24f}, 0.04f);
    const float lid = Rect(p, {0.5f, 0.64f}, {0.36f, 0.07f}, 0.03f);
    const float bow = std::min(Disc(p, {0.4f, 0.8f}, 0.09f), Disc(p, {0.6f, 0.8f}, 0.09f));
    // Ribbons are cut out of the box and lid as thin gaps, so one tint still reads as a wrapped box.
    const float ribbon = std::abs(p.x - 0.5f) - 0.05f;
    const float gap = std::abs(p.y - 0.555f) - 0.02f;
    const float body = std::max(std::min(box, lid), -std::min(std::abs(ribbon) - 0.012f, gap));
    return vb::Mathf::Clamp01(0.5f - std::min(body, bow) * SIZE);
  });
  return picture;
}

std::shared_ptr<const vb::Texture2D> Coin() {
  static const auto picture = Rasterise(Solid([](vb::Vec2 p) {
    const float face = Disc(p, CENTRE, 0.44f);
    const float rim = std::abs(Disc(p, CENTRE, 0.34f)) - 0.025f;
    // A five-pointed star cut into the face.
    const vb::Vec2 d = p - CENTRE;
    const float angle = std::atan2(d.x, d.y);
    const float sector = std::fmod(std::abs(angle) + vb::Mathf::PI / 5, 2 * vb::Mathf::PI / 5) - vb::Mathf::PI / 5;
    const float radius = 0.2f * (1 - 0.5f * std::abs(sector) / (vb::Mathf::PI / 5));
    const float star = d.magnitude() - radius;
    return std::max(face, -std::min(rim, star));
  }));
  return picture;
}

std::shared_ptr<const vb::Texture2D> Disc() {
  static const auto picture = Rasterise(Solid([](vb::Vec2 p) { return Disc(p, CENTRE, 0.48f); }));
  return picture;
}

} // namespace LadderIcons
