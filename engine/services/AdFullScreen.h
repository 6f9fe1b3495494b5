#pragma once

#include "engine/services/AdHandle.h"

namespace vb {

/// An advert that covers the whole window while it shows: an interstitial or a rewarded advert.
class AdFullScreen : public AdHandle {
public:
  /// Puts the loaded advert on screen: onAdOpening follows, then onAdClosed when the player closes it.
  /// Nothing happens when it is not loaded; a failure to show is raised where the kind reports one.
  void Show();

  /// The advert went up.
  Signal<> onAdOpening;
  /// The advert was closed.
  Signal<> onAdClosed;

protected:
  using AdHandle::AdHandle;

private:
  friend class AdNetwork;
  /// Raised when the advert could not be shown (only rewarded adverts report it).
  virtual void RaiseFailedToShow(const std::string& message) { (void)message; }
  /// Raised when the player watched to the end (only rewarded adverts report it).
  virtual void RaiseEarnedReward(const std::string& type, double amount) {
    (void)type;
    (void)amount;
  }
};

} // namespace vb
