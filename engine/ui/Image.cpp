#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vb {
namespace {

/// The point where a direction from the centre of the square [-1, 1]² leaves it.
Vec2 OnSquareEdge(float degrees) {
  const Vec2 d(std::sin(degrees * Mathf::Deg2Rad), std::cos(degrees * Mathf::Deg2Rad));
  return d / std::max(std::fabs(d.x), std::fabs(d.y));
}

/// Maps a point of [-1, 1]² onto a rectangle.
Vec2 IntoRect(const Rect& r, const Vec2& p) { return {r.x + (p.x + 1) * 0.5f * r.width, r.y + (p.y + 1) * 0.5f * r.height}; }

} // namespace

void Image::SetFillAmount(float amount) { _fillAmount = Mathf::Clamp01(amount); }

void Image::Populate(UiPainter& painter) {
  if (_fillAmount <= 0) return;
  const Rect rect = rectTransform().rect();
  const Color color = TintedColor();
  if (_fillMethod == FillMethod::Radial360 && _fillAmount < 1)
    PopulateRadial(painter, rect, color);
  else
    PopulateLinear(painter, rect, color);
}

void Image::PopulateLinear(UiPainter& painter, const Rect& rect, const Color& color) const {
  Rect shown = rect;
  Rect uv = _uvRect;
  const bool horizontal = _fillMethod == FillMethod::Horizontal;
  if (_fillMethod != FillMethod::Radial360 && _fillAmount < 1) {
    float& size = horizontal ? shown.width : shown.height;
    float& start = horizontal ? shown.x : shown.y;
    float& uvSize = horizontal ? uv.width : uv.height;
    float& uvStart = horizontal ? uv.x : uv.y;
    const float cut = size * (1 - _fillAmount);
    const float uvCut = uvSize * (1 - _fillAmount);
    if (_fillOrigin == 1) { // filled from the far side
      start += cut;
      uvStart += uvCut;
    }
    size -= cut;
    uvSize -= uvCut;
  }
  painter.AddRect(shown, uv, color, _sprite);
}

void Image::PopulateRadial(UiPainter& painter, const Rect& rect, const Color& color) const {
  // Angles are measured clockwise from +y in the unit square, so the corners sit at 45° steps; the sweep is cut
  // at every corner it passes, and each piece is a triangle from the centre along one edge.
  const float start = 180.0f - 90.0f * static_cast<float>(std::clamp(_fillOrigin, 0, 3));
  const float sweep = 360.0f * _fillAmount * (_fillClockwise ? 1.0f : -1.0f);
  std::vector<float> cuts{start};
  for (int k = -6; k <= 6; ++k) {
    const float corner = 45.0f + 90.0f * static_cast<float>(k);
    const float along = (corner - start) / sweep;
    if (along > 0 && along < 1) cuts.push_back(corner);
  }
  cuts.push_back(start + sweep);
  std::sort(cuts.begin() + 1, cuts.end() - 1, [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
  const Vec2 centre = IntoRect(rect, {0, 0});
  const Vec2 centreUv = IntoRect(_uvRect, {0, 0});
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const Vec2 a = OnSquareEdge(cuts[i]);
    const Vec2 b = OnSquareEdge(cuts[i + 1]);
    const Vec2 corners[4] = {centre, IntoRect(rect, a), IntoRect(rect, b), IntoRect(rect, b)};
    const Vec2 uvs[4] = {centreUv, IntoRect(_uvRect, a), IntoRect(_uvRect, b), IntoRect(_uvRect, b)};
    painter.AddQuad(corners, uvs, color, _sprite);
  }
}

} // namespace vb
