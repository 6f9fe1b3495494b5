#include "content/match/TextShadow.h"

#include "engine/ui/Label.h"

void TextShadow::LateUpdate() {
  vb::Label* source = _source.get();
  vb::Label* shadow = _shadow.get();
  if (!source || !shadow) return;
  if (shadow->text() != source->text()) shadow->SetText(source->text());
  shadow->SetFontSize(source->fontSize());
  shadow->SetWrap(source->wrap());
  shadow->SetRichText(source->richText());
  if (_kind == Kind::Weight) shadow->SetColor(source->color());
  if (_kind == Kind::Contrast) {
    const vb::Color& c = source->color();
    const float luminance = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    shadow->SetColor(luminance < 0.35f ? vb::Color{1, 1, 1, 0.85f} : vb::Color{0, 0, 0, 0.6f});
  }
}
