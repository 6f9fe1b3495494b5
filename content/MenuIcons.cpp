#include "content/MenuIcons.h"

#include "engine/math/Mathf.h"
#include "engine/math/Vec2.h"
#include "engine/render/DrawList2D.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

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

/// Grey level of a point of a picture, 0..1 (white where a picture is not shaded).
using Shade = std::function<float(vb::Vec2)>;

/// Rasterises a shape at width x height pixels with one pixel of soft edge; points run 0..1 across the width
/// and 0..height/width up, so shapes keep their proportions. The pixels are painted only when the picture is
/// uploaded, so the large card pictures hold no memory of their own.
std::shared_ptr<const vb::Texture2D> Draw(const Shape& shape, const Shade& shade = {}, int width = SIZE, int height = SIZE) {
  auto picture = std::make_shared<vb::Texture2D>();
  picture->width = width;
  picture->height = height;
  picture->format = vb::Texture2D::Format::Rgba8;
  picture->paint = [shape, shade, width, height](std::vector<uint8_t>& pixels) {
    pixels.resize(static_cast<size_t>(width * height * 4));
    const float scale = static_cast<float>(width);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const vb::Vec2 p((x + 0.5f) / scale, (y + 0.5f) / scale);
        const float coverage = vb::Mathf::Clamp01(0.5f - shape(p) * scale);
        const auto grey = static_cast<uint8_t>(vb::Mathf::Clamp01(shade ? shade(p) : 1.0f) * 255);
        uint8_t* pixel = &pixels[static_cast<size_t>((y * width + x) * 4)];
        pixel[0] = pixel[1] = pixel[2] = grey;
        pixel[3] = static_cast<uint8_t>(coverage * 255);
      }
  };
  return picture;
}

float RoundBox(vb::Vec2 p, vb::Vec2 centre, vb::Vec2 half, float radius) {
  const float dx = std::max(std::abs(p.x - centre.x) - half.x + radius, 0.0f);
  const float dy = std::max(std::abs(p.y - centre.y) - half.y + radius, 0.0f);
  const float inside =
      std::min(std::max(std::abs(p.x - centre.x) - half.x + radius, std::abs(p.y - centre.y) - half.y + radius), 0.0f);
  return std::sqrt(dx * dx + dy * dy) + inside - radius;
}

float Triangle(vb::Vec2 p, vb::Vec2 a, vb::Vec2 b, vb::Vec2 c) {
  // The largest signed distance to the three edge lines, each normal turned away from the middle, so the
  // corners may come in either order.
  const vb::Vec2 middle = (a + b + c) / 3;
  auto edge = [p, middle](vb::Vec2 from, vb::Vec2 to) {
    const vb::Vec2 d = to - from;
    vb::Vec2 n = vb::Vec2(d.y, -d.x) / d.magnitude();
    if (vb::Vec2::Dot(middle - from, n) > 0) n = n * -1;
    return vb::Vec2::Dot(p - from, n);
  };
  return std::max({edge(a, b), edge(b, c), edge(c, a)});
}

/// A five-pointed star: the union of five thin triangles from the centre.
float Star(vb::Vec2 p, vb::Vec2 centre, float outer, float inner) {
  float d = 1;
  for (int i = 0; i < 5; ++i) {
    const float a = vb::Mathf::PI * 0.5f + static_cast<float>(i) * vb::Mathf::PI * 0.4f;
    const float l = a - vb::Mathf::PI * 0.2f, r = a + vb::Mathf::PI * 0.2f;
    const vb::Vec2 tip = centre + vb::Vec2(std::cos(a), std::sin(a)) * outer;
    const vb::Vec2 left = centre + vb::Vec2(std::cos(l), std::sin(l)) * inner;
    const vb::Vec2 right = centre + vb::Vec2(std::cos(r), std::sin(r)) * inner;
    d = std::min({d, Triangle(p, centre, right, tip), Triangle(p, centre, tip, left)});
  }
  return d;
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
    const float stems =
        std::min(Segment(p, {0.41f, 0.3f}, {0.41f, 0.78f}, 0.028f), Segment(p, {0.79f, 0.36f}, {0.79f, 0.84f}, 0.028f));
    const float beam = Segment(p, {0.41f, 0.76f}, {0.79f, 0.82f}, 0.05f);
    return std::min({heads, stems, beam});
  };
  return Draw(WithSlash(note, crossed));
}

std::shared_ptr<const vb::Texture2D> Disc() {
  return Draw([](vb::Vec2 p) { return Circle(p, {0.5f, 0.5f}, 0.48f); });
}

std::shared_ptr<const vb::Texture2D> RoundedRect(int width, int height, int radius, bool shaded) {
  // Half the canvas size is sharp enough on a 1080p screen and keeps the pictures small.
  const int w = std::max(8, width / 2), h = std::max(8, height / 2);
  static std::map<std::tuple<int, int, int, bool>, std::shared_ptr<const vb::Texture2D>> made;
  auto& picture = made[{w, h, radius, shaded}];
  if (picture) return picture;
  const float aspect = static_cast<float>(h) / static_cast<float>(w);
  const float r = std::min(static_cast<float>(radius) / static_cast<float>(width), aspect * 0.5f);
  const Shape box = [aspect, r](vb::Vec2 p) {
    return RoundBox(p, {0.5f, aspect * 0.5f}, {0.5f - 0.01f, aspect * 0.5f - 0.01f}, r);
  };
  const float lip = std::min(aspect * 0.14f, 0.05f);
  const Shade shade = [aspect, lip, shaded](vb::Vec2 p) {
    if (!shaded) return 1.0f;
    const float up = p.y / aspect; // 0 at the bottom, 1 at the top
    if (p.y < lip) return 0.64f;   // the darker lip a pressed-in button face stands on
    return 0.84f + 0.16f * up;
  };
  picture = Draw(box, shade, w, h);
  return picture;
}

std::shared_ptr<const vb::Texture2D> RoundedFrame(int width, int height, int radius, int thickness) {
  const int w = std::max(8, width / 2), h = std::max(8, height / 2);
  static std::map<std::tuple<int, int, int, int>, std::shared_ptr<const vb::Texture2D>> made;
  auto& picture = made[{w, h, radius, thickness}];
  if (picture) return picture;
  const float aspect = static_cast<float>(h) / static_cast<float>(w);
  const float r = std::min(static_cast<float>(radius) / static_cast<float>(width), aspect * 0.5f);
  const float half = static_cast<float>(thickness) / static_cast<float>(width) * 0.5f;
  picture = Draw(
      [aspect, r, half](vb::Vec2 p) {
        const float box = RoundBox(p, {0.5f, aspect * 0.5f}, {0.5f - half - 0.005f, aspect * 0.5f - half - 0.005f}, r);
        return std::abs(box) - half;
      },
      {}, w, h);
  return picture;
}

std::shared_ptr<const vb::Texture2D> Coin() {
  static const auto picture = Draw(
      [](vb::Vec2 p) {
        return Circle(p, {0.5f, 0.5f}, 0.47f);
      },
      [](vb::Vec2 p) {
        if (Circle(p, {0.5f, 0.5f}, 0.47f) > -0.07f) return 0.78f;
        if (Star(p, {0.5f, 0.5f}, 0.27f, 0.12f) < 0) return 0.72f;
        return 0.9f + 0.1f * p.y;
      });
  return picture;
}

std::shared_ptr<const vb::Texture2D> Trophy() {
  static const auto picture = Draw(
      [](vb::Vec2 p) {
        const float cup = std::max(Circle(p, {0.5f, 0.62f}, 0.3f), p.y - 0.9f);
        const float handles = std::min(Arc(p, {0.22f, 0.7f}, 0.11f, 0.035f, 180), Arc(p, {0.78f, 0.7f}, 0.11f, 0.035f, 180));
        const float stem = Box(p, {0.5f, 0.28f}, {0.05f, 0.08f});
        const float base = RoundBox(p, {0.5f, 0.13f}, {0.2f, 0.07f}, 0.03f);
        return std::min({cup, handles, stem, base});
      },
      // A soft gleam on the upper left of the cup.
      [](vb::Vec2 p) { return 0.82f + 0.18f * vb::Mathf::Clamp01(1 - (p - vb::Vec2(0.38f, 0.7f)).magnitude() / 0.16f); });
  return picture;
}

std::shared_ptr<const vb::Texture2D> Chevron(bool left) {
  const Shape chevron = [left](vb::Vec2 p) {
    if (left) p.x = 1 - p.x;
    return std::min(Segment(p, {0.36f, 0.2f}, {0.66f, 0.5f}, 0.08f), Segment(p, {0.36f, 0.8f}, {0.66f, 0.5f}, 0.08f));
  };
  return Draw(chevron);
}

std::shared_ptr<const vb::Texture2D> Gear() {
  static const auto picture = Draw([](vb::Vec2 p) {
    const vb::Vec2 d = p - vb::Vec2(0.5f, 0.5f);
    const float angle = std::atan2(d.y, d.x);
    const float teeth = std::cos(angle * 8) > 0.2f ? 0.42f : 0.33f;
    return std::max(d.magnitude() - teeth, -(d.magnitude() - 0.13f));
  });
  return picture;
}

std::shared_ptr<const vb::Texture2D> Video() {
  static const auto picture = Draw([](vb::Vec2 p) {
    const float body = RoundBox(p, {0.4f, 0.5f}, {0.26f, 0.19f}, 0.06f);
    const float lens = Triangle(p, {0.64f, 0.5f}, {0.9f, 0.7f}, {0.9f, 0.3f});
    return std::min(body, lens);
  });
  return picture;
}

std::shared_ptr<const vb::Texture2D> Cards() {
  static const auto picture = Draw(
      [](vb::Vec2 p) {
        const float back = RoundBox(p, {0.58f, 0.55f}, {0.2f, 0.3f}, 0.05f);
        const float front = RoundBox(p, {0.42f, 0.45f}, {0.2f, 0.3f}, 0.05f);
        return std::min(back, front);
      },
      [](vb::Vec2 p) {
        return RoundBox(p, {0.42f, 0.45f}, {0.2f, 0.3f}, 0.05f) < 0 ? 1.0f : 0.7f;
      });
  return picture;
}

std::shared_ptr<const vb::Texture2D> Stick() {
  static const auto picture = Draw([](vb::Vec2 p) {
    const float ring = std::abs(Circle(p, {0.5f, 0.5f}, 0.38f)) - 0.04f;
    return std::min(ring, Circle(p, {0.5f, 0.5f}, 0.18f));
  });
  return picture;
}

std::shared_ptr<const vb::Texture2D> Arrows() {
  static const auto picture = Draw([](vb::Vec2 p) {
    const float left = Triangle(p, {0.08f, 0.5f}, {0.42f, 0.25f}, {0.42f, 0.75f});
    const float right = Triangle(p, {0.92f, 0.5f}, {0.58f, 0.75f}, {0.58f, 0.25f});
    return std::min(left, right);
  });
  return picture;
}

std::shared_ptr<const vb::Texture2D> Lock() {
  static const auto picture = Draw([](vb::Vec2 p) {
    const float body = RoundBox(p, {0.5f, 0.35f}, {0.28f, 0.22f}, 0.05f);
    const float shackle = std::max(std::abs(Circle(p, {0.5f, 0.6f}, 0.17f)) - 0.05f, 0.57f - p.y);
    return std::min(body, shackle);
  });
  return picture;
}

std::shared_ptr<const vb::Texture2D> Glow() {
  static const auto picture = [] {
    auto glow = std::make_shared<vb::Texture2D>();
    glow->width = glow->height = SIZE;
    glow->format = vb::Texture2D::Format::Rgba8;
    glow->pixels.resize(SIZE * SIZE * 4);
    for (int y = 0; y < SIZE; ++y)
      for (int x = 0; x < SIZE; ++x) {
        const vb::Vec2 p((x + 0.5f) / SIZE - 0.5f, (y + 0.5f) / SIZE - 0.5f);
        const float fade = vb::Mathf::Clamp01(1 - p.magnitude() * 2);
        uint8_t* pixel = &glow->pixels[static_cast<size_t>((y * SIZE + x) * 4)];
        pixel[0] = pixel[1] = pixel[2] = 255;
        pixel[3] = static_cast<uint8_t>(fade * fade * 255);
      }
    return std::shared_ptr<const vb::Texture2D>(glow);
  }();
  return picture;
}

} // namespace MenuIcons
