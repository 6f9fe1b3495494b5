#include "content/match/OneLineFit.h"

#include "engine/core/Entity.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr int FIT_PASSES = 3;
constexpr float FIT_SPARE = 0.97f;

} // namespace

void OneLineFit::LateUpdate() {
  vb::Label* label = GetComponent<vb::Label>();
  if (!label || (_done && label->text() == _fitted)) return;
  _fitted = label->text();
  _done = true;
  label->SetWrap(false);
  // Glyph sizes are rounded, so the width is not quite in proportion to the size: measured again, with a
  // little to spare.
  float size = _fontSize;
  label->SetFontSize(size);
  const float room = label->rectTransform().rect().width;
  for (int pass = 0; pass < FIT_PASSES && room > 0; ++pass) {
    const float needed = label->preferredWidth();
    if (needed <= room) return;
    size *= FIT_SPARE * room / needed;
    label->SetFontSize(size);
  }
}
