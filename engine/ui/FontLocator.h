#pragma once

#include <functional>
#include <string>

namespace vb {

/// Finds installed fonts through fontconfig, for a font file that is missing or cannot be read.
class FontLocator {
public:
  /// The installed font files closest to the family (fontconfig's order: the family itself first, then
  /// its substitutes), trying each with `opens` until one opens; the file that opened, or empty when none
  /// did. `except` is skipped (the file that already failed). Reads the fontconfig set-up afresh each call.
  static std::string FindInstalled(const std::string& family, const std::string& except,
                                   const std::function<bool(const std::string& file)>& opens);
};

} // namespace vb
