#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace vb {
class Label;
}

namespace Tovi {

/// Fills the label on its entity with the text of a key, once, before the label's first frame; it never
/// refills (a language change restarts the game instead).
class LocalText : public vb::Component {
public:
  /// Key of the label's text (looked up in upper case); set in the scene content.
  const std::string& key() const { return _key; }
  void SetKey(std::string key) { _key = std::move(key); }

  /// Finds the label and, when the key is set, sets its text to the key's text.
  void PopulateText();

protected:
  void Start() override { PopulateText(); }

private:
  std::string _key;
  vb::Ref<vb::Label> _textComponent;
};

} // namespace Tovi
