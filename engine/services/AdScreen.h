#pragma once

#include <string>

namespace vb {

/// What the ad network has on screen this frame, as its presenter draws it.
struct AdScreen {
  /// The full-screen advert showing, if any.
  enum class FullScreen { None, Interstitial, Rewarded };

  FullScreen fullScreen = FullScreen::None;
  std::string fullScreenUnit; ///< unit of the full-screen advert
  double secondsLeft = 0;     ///< countdown: until the close button (interstitial) or the reward (rewarded)
  double totalSeconds = 0;    ///< the whole countdown
  bool canClose = false;      ///< the close button is there and Esc, Enter or pad B close
  bool rewardEarned = false;  ///< a rewarded advert ran to its end
  std::string rewardType;     ///< what a rewarded advert grants
  double rewardAmount = 0;    ///< how much of it
  bool bannerShown = false;   ///< a banner is on screen
  bool bannerAtTop = false;   ///< where the banner strip sits
  std::string bannerUnit;     ///< unit of the banner
};

} // namespace vb
