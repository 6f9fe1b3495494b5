#include "game/ads/ServerAdCollection.h"

#include "engine/services/SafeJson.h"

namespace {

// A list is a few hundred bytes per ad and three levels deep.
constexpr vb::JsonLimits LIMITS{.maxBytes = 256u << 10, .maxDepth = 8};

bool ReadText(const nlohmann::json& item, const char* key, std::string& into) {
  const auto found = item.find(key);
  if (found == item.end() || found->is_null()) return true;
  if (!found->is_string()) return false;
  into = found->get<std::string>();
  return true;
}

bool ReadAd(const nlohmann::json& item, ServerAd& ad) {
  if (!item.is_object()) return false;
  if (const auto appId = item.find("appId"); appId != item.end()) {
    if (!appId->is_number_integer()) return false;
    const auto value = appId->get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) return false;
    ad.appId = static_cast<int>(value);
  }
  return ReadText(item, "name", ad.name) && ReadText(item, "bannerUrl", ad.bannerUrl) &&
         ReadText(item, "fullscreenUrl", ad.fullscreenUrl) && ReadText(item, "ios", ad.ios) &&
         ReadText(item, "android", ad.android);
}

} // namespace

std::optional<ServerAdCollection> ServerAdCollection::Parse(std::string_view text, std::string& error) {
  std::optional<nlohmann::json> document = vb::SafeJson::Parse(text, error, LIMITS);
  if (!document) return std::nullopt;
  const auto ads = document->is_object() ? document->find("serverAds") : document->end();
  if (!document->is_object() || ads == document->end() || !ads->is_array()) {
    error = "not an object with a \"serverAds\" array";
    return std::nullopt;
  }
  ServerAdCollection collection;
  for (size_t i = 0; i < ads->size(); ++i) {
    auto ad = std::make_shared<ServerAd>();
    if (!ReadAd((*ads)[i], *ad)) {
      error = "ad " + std::to_string(i) + " is not an ad record";
      return std::nullopt;
    }
    collection.serverAds.push_back(std::move(ad));
  }
  return collection;
}
