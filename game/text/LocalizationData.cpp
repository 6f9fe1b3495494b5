#include "game/text/LocalizationData.h"

#include "engine/services/SafeJson.h"

namespace Tovi {
namespace {

// A language file nests three levels (root, items, item); a little room for harmless extra members.
constexpr vb::JsonLimits LIMITS{LocalizationData::MAX_BYTES, 8};

bool IsText(const nlohmann::json& item, const char* member) {
  const auto found = item.find(member);
  return found != item.end() && found->is_string();
}

} // namespace

std::optional<LocalizationData> LocalizationData::Parse(std::string_view text, std::string& error) {
  const std::optional<nlohmann::json> root = vb::SafeJson::Parse(text, error, LIMITS);
  if (!root) return std::nullopt;
  const auto items = root->is_object() ? root->find("items") : root->end();
  if (items == root->end() || !items->is_array()) {
    error = "no \"items\" array";
    return std::nullopt;
  }
  LocalizationData data;
  data.items.reserve(items->size());
  for (const nlohmann::json& item : *items) {
    if (!item.is_object() || !IsText(item, "key") || !IsText(item, "value")) {
      error = "item " + std::to_string(data.items.size()) + " has no text \"key\" and \"value\"";
      return std::nullopt;
    }
    data.items.push_back({item["key"].get<std::string>(), item["value"].get<std::string>()});
  }
  return data;
}

} // namespace Tovi
