#pragma once

#include <string>
#include <string_view>

namespace vb {

/// Outside text made safe for a line-oriented record (the log, a dump): nothing in it can end the line,
/// forge another or steer a terminal, and the original can be read back.
class TextEscape {
public:
  /// The text with backslash as "\\", tab, newline and CR as "\t", "\n", "\r", every other C0 control
  /// character and DEL as "\xHH", and the C1 controls (U+0080..U+009F) as "\u00HH"; all else unchanged.
  static std::string Escaped(std::string_view text);
  /// True when Escaped() would change the text.
  static bool NeedsEscaping(std::string_view text);
};

} // namespace vb
