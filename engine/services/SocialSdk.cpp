#include "engine/services/SocialSdk.h"

#include "engine/core/Log.h"

#include <string>

namespace vb {

void SocialSdk::Init(std::function<void()> onInitComplete) {
  if (!_initialized) {
    _initialized = true;
    AnalyticsLog::Write("SocialSdk", "initialize", std::nullopt, {});
  }
  if (onInitComplete) onInitComplete();
}

void SocialSdk::ActivateApp() {
  if (Ready("ActivateApp")) AnalyticsLog::Write("SocialSdk", "activate_app", std::nullopt, {});
}

void SocialSdk::LogAppEvent(std::string_view name, std::optional<float> valueToSum, const EventParams& params) {
  if (!Ready("LogAppEvent")) return;
  std::optional<double> value;
  if (valueToSum) value = *valueToSum;
  AnalyticsLog::Write("SocialSdk", name, value, params);
}

bool SocialSdk::Ready(std::string_view call) const {
  if (!_initialized) Log::Warning("SocialSdk", std::string(call) + " before Init is ignored");
  return _initialized;
}

} // namespace vb
