#pragma once

#include "engine/services/AdFullScreen.h"

namespace vb {

/// A rewarded advert: full-screen with a countdown, closable at any time, granting its reward when the
/// countdown ends.
class AdRewarded final : public AdFullScreen {
public:
  /// Made by AdNetwork::CreateRewardedAd.
  AdRewarded(AdNetwork& network, std::string unitId) : AdFullScreen(network, AdFormat::Rewarded, std::move(unitId)) {}

  /// The advert could not be shown; the text says why.
  Signal<const std::string&> onAdFailedToShow;
  /// The player watched to the end: the reward's type and amount.
  Signal<const std::string&, double> onUserEarnedReward;

private:
  void RaiseFailedToShow(const std::string& message) override { onAdFailedToShow.Invoke(message); }
  void RaiseEarnedReward(const std::string& type, double amount) override { onUserEarnedReward.Invoke(type, amount); }
};

} // namespace vb
