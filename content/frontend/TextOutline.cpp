#include "content/frontend/TextOutline.h"

#include "engine/core/Entity.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {

void CopyLayout(const vb::Label& from, vb::Label& to, const std::string& text) {
  to.SetText(text);
  to.SetFontSize(from.fontSize());
  to.SetAlignment(from.alignment());
  to.SetWrap(from.wrap());
  to.SetRichText(from.richText());
  to.SetLineSpacing(from.lineSpacing());
}

} // namespace

std::string TextOutline::WithoutColors(const std::string& text) {
  std::string plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const bool open = text.compare(i, 7, "<color=") == 0, close = text.compare(i, 8, "</color>") == 0;
    if (open || close) {
      const size_t end = text.find('>', i);
      if (end == std::string::npos) break;
      i = end + 1;
      continue;
    }
    plain += text[i++];
  }
  return plain;
}

void TextOutline::Sync() {
  vb::Label* source = GetComponent<vb::Label>();
  if (!source) return;
  _shown = source->text();
  _synced = true;
  if (_fitFontSize > 0) {
    source->SetWrap(false);
    source->SetFontSize(_fitFontSize);
    const float needed = source->preferredWidth(), room = source->rectTransform().rect().width;
    if (needed > room && room > 0) source->SetFontSize(_fitFontSize * room / needed);
  }
  const std::string plain = source->richText() ? WithoutColors(_shown) : _shown;
  for (const vb::Ref<vb::Label>& layer : _outline)
    if (layer) CopyLayout(*source, *layer, plain);
  for (const vb::Ref<vb::Label>& layer : _face)
    if (layer) CopyLayout(*source, *layer, _shown);
}

void TextOutline::LateUpdate() {
  const vb::Label* source = GetComponent<vb::Label>();
  if (source && (!_synced || source->text() != _shown)) Sync();
}
