#pragma once

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

#include <string>

/// Shows one advert of a kind through the ad manager as soon as one has loaded, for trying the adverts by
/// hand and for screenshots: "banner", "interstitial" or "rewarded".
class AdShowcase : public vb::Component {
public:
  /// The advert kinds it knows.
  static bool IsKnownKind(const std::string& kind);

  std::string _kind; ///< which advert to show

protected:
  void Start() override;

private:
  vb::Sequence ShowWhenLoaded();
};
