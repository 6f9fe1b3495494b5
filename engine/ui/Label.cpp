#include "engine/ui/Label.h"

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

#include <cmath>

namespace vb {

void Label::SetLiteralText(std::string text) {
  _richText = false;
  _text = std::move(text);
}

std::vector<TextRun> Label::Runs() const {
  return _richText ? RichText::Parse(_text, _fontSize) : RichText::Literal(_text, _fontSize);
}

float Label::CanvasScale() const {
  const Canvas* canvas = entity().GetComponentInParent<Canvas>();
  return canvas ? canvas->scaleFactor() : 1.0f;
}

const Label::Cache& Label::LayoutAt(const Rect& rect, float pixelsPerUnit, bool wrap, Cache& cache) const {
  LayoutKey key{_text, _fontSize, _richText, wrap, _lineSpacing, _alignment, rect, pixelsPerUnit};
  if (key == cache.key) return cache; // a fresh cache never matches: its pixels per unit are 0
  cache.runs = Runs();
  const TextLayoutSettings settings{rect, _alignment, wrap, _lineSpacing, pixelsPerUnit, _fontSize};
  cache.layout = TextLayout::Build(cache.runs, Font::Default(), settings);
  cache.key = std::move(key);
  return cache;
}

const TextLayoutResult& Label::Layout() { return LayoutAt(rectTransform().rect(), CanvasScale(), _wrap, _shown).layout; }

float Label::preferredWidth() { return LayoutAt(Rect{}, CanvasScale(), false, _unwrapped).layout.size.x; }

float Label::preferredHeight() { return Layout().size.y; }

void Label::Populate(UiPainter& painter) {
  const Cache& cache = LayoutAt(rectTransform().rect(), painter.canvasScale(), _wrap, _shown);
  const Color base = TintedColor();
  const Color& tint = this->tint();
  const auto& pages = Font::Default().pages();
  const Matrix4x4& toWorld = painter.localToWorld();
  for (const PlacedGlyph& glyph : cache.layout.glyphs) {
    const std::optional<Color>& tagged = cache.runs[glyph.run].color;
    const Color color = tagged ? Color(tagged->r * tint.r, tagged->g * tint.g, tagged->b * tint.b, tagged->a * base.a) : base;
    const auto& page = pages[static_cast<size_t>(glyph.page)];
    if (painter.atRest()) {
      // Whole-pixel placement keeps the atlas texels one to one with screen pixels.
      const Vec2 min(toWorld.MultiplyPoint3x4(Vec3(glyph.min)));
      const Vec2 max(toWorld.MultiplyPoint3x4(Vec3(glyph.max)));
      const Vec2 snapped(std::round(min.x), std::round(min.y));
      painter.AddScreenRect(snapped, snapped + (max - min), glyph.uvMin, glyph.uvMax, color, page);
    } else {
      const Rect local(glyph.min.x, glyph.min.y, glyph.max.x - glyph.min.x, glyph.max.y - glyph.min.y);
      const Rect uv(glyph.uvMin.x, glyph.uvMin.y, glyph.uvMax.x - glyph.uvMin.x, glyph.uvMax.y - glyph.uvMin.y);
      painter.AddRect(local, uv, color, page);
    }
  }
}

} // namespace vb
