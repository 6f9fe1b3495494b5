#include "game/text/LanguageSelectBtn.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/text/LocalizationUtil.h"

namespace Tovi {

void LanguageSelectBtn::Start() {
  if (_currentMark) _currentMark->SetActive(LocalizationUtil::currentLang() == _language);
}

void LanguageSelectBtn::OnClick() { LocalizationUtil::instance().SetLanguage(_language, true); }

void LanguageSelectBtn::Awake() {
  vb::Button* button = GetComponent<vb::Button>();
  if (!button) {
    vb::Log::Warning("Localization", "language button '" + name() + "' has no button to press");
    return;
  }
  // An entity copy carries the original's listener, pointed at the copy; it is replaced, not doubled.
  button->onClick().RemoveListener(_clickListener);
  _clickListener = button->onClick().AddListener([self = vb::Ref<LanguageSelectBtn>(this)] {
    if (self) self->OnClick();
  });
}

} // namespace Tovi
