#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovi {

/// One entry of a language file: the lookup key and the text shown for it.
struct LocalizationItem {
  std::string key;
  std::string value;
};

/// A language file: {"items": [{"key": ..., "value": ...}, ...]} in UTF-8.
struct LocalizationData {
  /// Larger documents are refused unread.
  static constexpr size_t MAX_BYTES = size_t(4) << 20;

  std::vector<LocalizationItem> items;

  /// Reads a language document; white space around it is ignored. On failure returns none and says why
  /// in `error`; documents too large or nested deeper than a language file needs are refused unparsed.
  static std::optional<LocalizationData> Parse(std::string_view text, std::string& error);
};

} // namespace Tovi
