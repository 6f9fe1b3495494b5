#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/text/Lang.h"

namespace Tovi {

/// A button of the language menu: pressing the button on its entity switches to its language and
/// restarts the game once that language's texts are loaded. Its mark shows while its language is in use.
class LanguageSelectBtn : public vb::Component {
public:
  /// Shown while this button's language is the one in use, hidden otherwise; set in the scene content.
  vb::Ref<vb::Entity> _currentMark;

  /// The language this button selects; set in the scene content.
  Lang language() const { return _language; }
  void SetLanguage(Lang language) { _language = language; }

  /// Stores and loads the button's language, then restarts.
  void OnClick();

protected:
  void Awake() override;
  /// Shows or hides the mark for the language in use.
  void Start() override;

private:
  Lang _language = Lang::EN;
  int _clickListener = 0; ///< the listener on the entity's button (copied with it, so a copy replaces it)
};

} // namespace Tovi
