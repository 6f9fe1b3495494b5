#include "content/match/TextShadow.h"

#include "engine/ui/Label.h"

void TextShadow::LateUpdate() {
  vb::Label* source = _source.get();
  vb::Label* shadow = _shadow.get();
  if (source && shadow && shadow->text() != source->text()) shadow->SetText(source->text());
}
