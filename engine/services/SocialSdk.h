#pragma once

#include "engine/services/AnalyticsLog.h"
#include "engine/services/InstalledService.h"

#include <functional>
#include <optional>
#include <string_view>

namespace vb {

/// Stand-in for the social network's SDK: initialisation, app activation and app events, each written as
/// one line by AnalyticsLog under the service name "SocialSdk". Reach it as SocialSdk::current(). Main thread.
class SocialSdk : public InstalledService<SocialSdk> {
public:
  /// Initialises and then calls `onInitComplete` (at once: the stand-in needs no network). A second call
  /// writes nothing and only calls back.
  void Init(std::function<void()> onInitComplete = {});
  /// True once Init has run.
  bool isInitialized() const { return _initialized; }
  /// Reports that the app came to the foreground; ignored with a warning before Init.
  void ActivateApp();
  /// Reports an app event with an optional value to sum and parameters; ignored with a warning before Init.
  void LogAppEvent(std::string_view name, std::optional<float> valueToSum = std::nullopt, const EventParams& params = {});

private:
  bool Ready(std::string_view call) const;

  bool _initialized = false;
};

} // namespace vb
