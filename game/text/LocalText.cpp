#include "game/text/LocalText.h"

#include "engine/core/Entity.h"
#include "engine/ui/Label.h"
#include "game/text/LocalizationUtil.h"
#include "game/text/UnicodeText.h"

namespace Tovi {

void LocalText::PopulateText() {
  _textComponent = GetComponent<vb::Label>();
  if (_key.empty() || !_textComponent) return;
  _textComponent->SetText(LocalizationUtil::GetString(UnicodeText::ToUpper(_key)));
}

} // namespace Tovi
