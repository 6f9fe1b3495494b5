#pragma once

#include "engine/math/Vec2.h"

namespace vb {

/// An axis-aligned rectangle by its lower-left corner and size (screen and UI conventions: y up).
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

  /// Edges, centre and size.
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 position() const { return {x, y}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// True when the point lies inside or on the edge.
  constexpr bool Contains(const Vec2& p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
  /// True when the two share some area (touching edges do not count).
  constexpr bool Overlaps(const Rect& o) const { return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax(); }
  constexpr bool operator==(const Rect&) const = default;
};

} // namespace vb
