#pragma once

namespace Tovi {

/// Keeps the key and pad bindings in the preference store ("BINDINGS"), so a rebinding holds after a restart.
class BindingPrefs {
public:
  /// Preference key of the bindings' text.
  static constexpr const char* KEY = "BINDINGS";

  /// Makes the stored bindings the current ones (the defaults when none are stored); entries that cannot be
  /// used are logged and keep their defaults.
  static void Restore();
  /// Stores the current bindings and saves at once.
  static void Store();
  /// Back to the default bindings, stored.
  static void ResetToDefaults();
};

} // namespace Tovi
