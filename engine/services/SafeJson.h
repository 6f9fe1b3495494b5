#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vb {

/// Limits an untrusted JSON document must meet before it is parsed.
struct JsonLimits {
  size_t maxBytes = 1u << 20; ///< longer documents are refused unread
  int maxDepth = 64;          ///< deeper nesting of arrays and objects is refused before parsing
};

/// Parses JSON from outside the program (downloads, files in the user folder) without exceptions escaping
/// and without handing the parser documents that are too large or nested deeply enough to exhaust the stack.
class SafeJson {
public:
  /// The parsed document, or nothing with `error` saying why (too large, too deep, or the parser's message).
  static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error, const JsonLimits& limits = {});
  /// The document as one line of text; invalid UTF-8 in strings is replaced instead of failing.
  static std::string Dump(const nlohmann::json& document);

private:
  // The deepest nesting of arrays and objects, counting no further than `limit` + 1.
  static int NestingDepth(std::string_view text, int limit);
};

} // namespace vb
