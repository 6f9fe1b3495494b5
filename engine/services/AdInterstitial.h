#pragma once

#include "engine/services/AdFullScreen.h"

namespace vb {

/// An interstitial advert: full-screen with a countdown, closable once the countdown has run out.
class AdInterstitial final : public AdFullScreen {
public:
  /// Made by AdNetwork::CreateInterstitialAd.
  AdInterstitial(AdNetwork& network, std::string unitId) : AdFullScreen(network, AdFormat::Interstitial, std::move(unitId)) {}

  /// The player followed the advert out of the game (test adverts lead nowhere, so it is never raised).
  Signal<> onAdLeavingApplication;
};

} // namespace vb
