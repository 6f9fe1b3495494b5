#pragma once

namespace vb {

/// Makes what was just written to the user folder last beyond the session: the desktop's files are
/// there already, the browser's go from memory to its lasting storage.
class SavedFiles {
public:
  /// Called after each save; returns at once (the browser copies in the background).
  static void Persist();
};

} // namespace vb
