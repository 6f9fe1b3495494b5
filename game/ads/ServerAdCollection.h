#pragma once

#include "game/ads/ServerAd.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The house-ad list document: its ads in the order they are processed.
struct ServerAdCollection {
  std::vector<std::shared_ptr<ServerAd>> serverAds; ///< the house ads

  /// Reads the list from its text (size and nesting capped first): an object whose "serverAds" is an
  /// array of ad objects. None, with `error` saying why, for anything else; absent members keep their
  /// defaults, members of the wrong type refuse the list.
  static std::optional<ServerAdCollection> Parse(std::string_view text, std::string& error);
};
