#include "engine/services/SafeJson.h"

namespace vb {

std::optional<nlohmann::json> SafeJson::Parse(std::string_view text, std::string& error, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes) {
    error = "document of " + std::to_string(text.size()) + " bytes exceeds the limit of " + std::to_string(limits.maxBytes);
    return std::nullopt;
  }
  if (NestingDepth(text, limits.maxDepth) > limits.maxDepth) {
    error = "document nests deeper than " + std::to_string(limits.maxDepth) + " levels";
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

std::string SafeJson::Dump(const nlohmann::json& document) {
  return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

int SafeJson::NestingDepth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) break;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

} // namespace vb
