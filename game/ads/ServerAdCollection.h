#pragma once

#include "game/ads/ServerAd.h"

#include <memory>
#include <vector>

/// The house-ad list document: its ads in the order they are processed.
struct ServerAdCollection {
  std::vector<std::shared_ptr<ServerAd>> serverAds; ///< the house ads
};
