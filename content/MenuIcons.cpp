#include "content/MenuIcons.h"

#include "engine/math/Mathf.h"
#include "engine/math/Vec2.h"
#include "engine/render/DrawList2D.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace MenuIcons {
namespace {

constexpr int SIZE = 128;

/// Signed distance of a point to a shape, in units of the icon (0..1 across); negative inside.
using Shape = std::function<float(vb::Vec2)>;

float Segment(vb::Vec2 p, vb::Vec2 a, vb::Vec2 b, float radius) {
  const vb::Vec2 pa = p - a, ba = b - a;
  const float h = vb::Mathf::Clamp01(vb::Vec2::Dot(pa, ba) / vb::Vec2::Dot(ba, ba));
  return (pa - ba * h).magnitude() - radius;
}

float Circle(vb::Vec2 p, vb::Vec2 centre, float radius) { return (p - centre).magnitude() - radius; }

float Box(vb::Vec2 p, vb::Vec2 centre, vb::Vec2 half) {
  const float dx = std::abs(p.x - centre.x) - half.x, dy = std::abs(p.y - centre.y) - half.y;
  return std::max(dx, dy);
}

/// An arc of a ring around `centre` opening to +x, within +-`halfAngle` degrees.
float Arc(vb::Vec2 p, vb::Vec2 centre, float radius, float thickness, float halfAngle) {
  const vb::Vec2 d = p - centre;
  const float angle = std::abs(std::atan2(d.y, d.x)) * vb::Mathf::Rad2Deg;
  if (angle > halfAngle) return 1;
  return std::abs(d.magnitude() - radius) - thickness;
}

/// Rasterises the union of shapes with one pixel of soft edge.
std::shared_ptr<const vb::Texture2D> Draw(const Shape& shape) {
  auto picture = std::make_shared<vb::Texture2D>();
  picture->width = picture->height = SIZE;
  picture->format = vb::Texture2D::Format::Rgba8;
  picture->pixels.resize(SIZE * SIZE * 4);
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) {
      const vb::Vec2 p((x + 0.5f) / SIZE, (y + 0.5f) / SIZE);
      const float coverage = vb::Mathf::Clamp01(0.5f - shape(p) * SIZE);
      uint8_t* pixel = &picture->pixels[static_cast<size_t>((y * SIZE + x) * 4)];
      pixel[0] = pixel[1] = pixel[2] = 255;
      pixel[3] = static_cast<uint8_t>(coverage * 255);
    }
  return picture;
}

Shape WithSlash(Shape shape, bool crossed) {
  if (!crossed) return shape;
  return [shape](vb::Vec2 p) {
    // The slash cuts a gap into the picture, then stands in it.
    const float slash = Segment(p, {0.18f, 0.18f}, {0.82f, 0.82f}, 0.045f);
    const float gap = Segment(p, {0.18f, 0.18f}, {0.82f, 0.82f}, 0.09f);
    return std::min(std::max(shape(p), -gap), slash);
  };
}

} // namespace

std::shared_ptr<const vb::Texture2D> Speaker(bool crossed) {
  const Shape speaker = [](vb::Vec2 p) {
    const float body = Box(p, {0.26f, 0.5f}, {0.08f, 0.1f});
    // The cone: a trapezoid between the body and the mouth.
    const float t = vb::Mathf::Clamp01((p.x - 0.3f) / 0.2f);
    const float cone = std::max(Box(p, {0.4f, 0.5f}, {0.1f, 0.3f}), std::abs(p.y - 0.5f) - (0.1f + 0.18f * t));
    const float waves = std::min(Arc(p, {0.5f, 0.5f}, 0.14f, 0.03f, 45), Arc(p, {0.5f, 0.5f}, 0.27f, 0.03f, 45));
    return std::min({body, cone, waves});
  };
  return Draw(WithSlash(speaker, crossed));
}

std::shared_ptr<const vb::Texture2D> Note(bool crossed) {
  const Shape note = [](vb::Vec2 p) {
    const float heads = std::min(Circle(p, {0.32f, 0.3f}, 0.1f), Circle(p, {0.7f, 0.36f}, 0.1f));
    const float stems = std::min(Segment(p, {0.41f, 0.3f}, {0.41f, 0.78f}, 0.028f), Segment(p, {0.79f, 0.36f}, {0.79f, 0.84f}, 0.028f));
    const float beam = Segment(p, {0.41f, 0.76f}, {0.79f, 0.82f}, 0.05f);
    return std::min({heads, stems, beam});
  };
  return Draw(WithSlash(note, crossed));
}

std::shared_ptr<const vb::Texture2D> Disc() {
  return Draw([](vb::Vec2 p) { return Circle(p, {0.5f, 0.5f}, 0.48f); });
}

} // namespace MenuIcons
