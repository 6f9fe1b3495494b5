/*
 * Moves the current input bindings to and from one text entry in the preferences; Restore replaces
 * the whole current set, so unsaved changes are lost.
 */
#include "game/shell/BindingPrefs.h"

#include "engine/core/Log.h"
#include "engine/input/InputBindings.h"
#include "engine/services/Prefs.h"

#include <string>

namespace Tovi {

void BindingPrefs::Restore() {
  if (!vb::Prefs::HasKey(KEY)) {
    vb::InputBindings::current() = vb::InputBindings::Defaults();
    return;
  }
  int bad = 0;
  vb::InputBindings::current() = vb::InputBindings::FromText(vb::Prefs::GetString(KEY), &bad);
  if (bad > 0)
    vb::Log::Warning("Input", std::to_string(bad) + " stored key bindings could not be used; they keep their defaults");
}

void BindingPrefs::Store() {
  vb::Prefs::SetString(KEY, vb::InputBindings::current().ToText());
  vb::Prefs::Save();
}

void BindingPrefs::ResetToDefaults() {
  // The defaults must become current first, because Store writes whatever is current.
  vb::InputBindings::current() = vb::InputBindings::Defaults();
  Store();
}

} // namespace Tovi
