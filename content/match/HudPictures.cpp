/*
 * Draws white HUD shapes whose alpha alone carries the outline. Each public function describes its
 * shape as a signed distance and hands it to Draw, which samples it at every pixel centre and
 * turns it into soft-edged coverage.
 */
#include "content/match/HudPictures.h"

#include "engine/math/Mathf.h"
#include "engine/math/Vec2.h"
#include "engine/render/DrawList2D.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace HudPictures {
namespace {

/// Signed distance in pixels from a pixel centre to the shape's edge (negative inside).
using Shape = std::function<float(vb::Vec2 pixel)>;

std::shared_ptr<const vb::Texture2D> Draw(int width, int height, const Shape& shape) {
  auto picture = std::make_shared<vb::Texture2D>();
  picture->width = width;
  picture->height = height;
  picture->format = vb::Texture2D::Format::Rgba8;
  picture->pixels.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The edge fades over one pixel: distance -0.5 gives full coverage, 0 gives half and 0.5
      // gives none.
      const float coverage = vb::Mathf::Clamp01(0.5f - shape({x + 0.5f, y + 0.5f}));
      uint8_t* pixel = &picture->pixels[(static_cast<size_t>(y) * width + x) * 4];
      pixel[0] = pixel[1] = pixel[2] = 255;
      pixel[3] = static_cast<uint8_t>(coverage * 255);
    }
  return picture;
}

float RoundedBoxDistance(vb::Vec2 p, vb::Vec2 centre, vb::Vec2 half, float radius) {
  // Measures to a box shrunk by the radius, then takes the radius off again, which rounds the
  // corners. The radius must not exceed the smaller half extent.
  const float dx = std::fabs(p.x - centre.x) - (half.x - radius);
  const float dy = std::fabs(p.y - centre.y) - (half.y - radius);
  const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
  return outside + std::min(std::max(dx, dy), 0.0f) - radius;
}

float SegmentDistance(vb::Vec2 p, vb::Vec2 a, vb::Vec2 b) {
  const vb::Vec2 ab = b - a, ap = p - a;
  // Clamping stops at the segment's ends, which makes them round. The ends must differ, or this
  // divides by zero.
  const float t = vb::Mathf::Clamp01((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y));
  return (p - (a + ab * t)).magnitude();
}

} // namespace

std::shared_ptr<const vb::Texture2D> RoundedRect(int width, int height, float radius) {
  const vb::Vec2 half(width * 0.5f, height * 0.5f);
  return Draw(width, height, [=](vb::Vec2 p) { return RoundedBoxDistance(p, half, half - vb::Vec2(1, 1), radius); });
}

std::shared_ptr<const vb::Texture2D> Disc(int size) {
  const float r = size * 0.5f;
  return Draw(size, size, [=](vb::Vec2 p) { return (p - vb::Vec2(r, r)).magnitude() - (r - 1); });
}

std::shared_ptr<const vb::Texture2D> Ring(int size, float thickness) {
  // `thickness` is a share of the radius and `stroke` half the band: size 64 at 0.2 gives 3.1, a
  // band from 24.8 to 31.
  const float r = size * 0.5f, stroke = (r - 1) * thickness * 0.5f;
  return Draw(size, size, [=](vb::Vec2 p) { return std::fabs((p - vb::Vec2(r, r)).magnitude() - (r - 1 - stroke)) - stroke; });
}

std::shared_ptr<const vb::Texture2D> Chevron(int size) {
  const float s = static_cast<float>(size);
  const vb::Vec2 tip(s * 0.68f, s * 0.5f), top(s * 0.36f, s * 0.82f), bottom(s * 0.36f, s * 0.18f);
  const float half = s * 0.09f;
  // The nearer arm counts, which joins both strokes into one shape pointing towards +x.
  return Draw(size, size,
              [=](vb::Vec2 p) { return std::min(SegmentDistance(p, tip, top), SegmentDistance(p, tip, bottom)) - half; });
}

} // namespace HudPictures
