#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/render/DrawList2D.h"

#include <memory>

namespace vb {

/// What a graphic draws with: the draw list, the graphic's local-to-screen matrix, the alpha of the canvas groups
/// above it and the canvas scale. Quads come in local coordinates and may have either winding.
class UiPainter {
public:
  /// Paints into the list.
  explicit UiPainter(DrawList2D& list) : _list(list) {}

  /// Starts drawing one graphic.
  void Begin(const Matrix4x4& localToWorld, float alpha, float canvasScale);
  /// The current graphic's local-to-screen matrix.
  const Matrix4x4& localToWorld() const { return _localToWorld; }
  /// Screen pixels per canvas unit.
  float canvasScale() const { return _canvasScale; }
  /// True when the matrix only scales by the canvas scale and moves (no turn, no animated scale), so glyphs can
  /// snap to whole pixels.
  bool atRest() const { return _atRest; }

  /// A quad of four local corners (any winding) with texture coordinates; null texture: plain colour.
  void AddQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const Color& color,
               const std::shared_ptr<const Texture2D>& texture);
  /// An axis-aligned local rectangle with a texture rectangle.
  void AddRect(const Rect& rect, const Rect& uv, const Color& color, const std::shared_ptr<const Texture2D>& texture);
  /// A quad already in screen pixels, counter-clockwise from lower-left.
  void AddScreenRect(const Vec2& min, const Vec2& max, const Vec2& uvMin, const Vec2& uvMax, const Color& color,
                     const std::shared_ptr<const Texture2D>& texture);

private:
  DrawList2D& _list;
  Matrix4x4 _localToWorld = Matrix4x4::identity();
  float _alpha = 1;
  float _canvasScale = 1;
  bool _atRest = true;
};

} // namespace vb
