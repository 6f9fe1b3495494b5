#include "engine/services/AttributionSdk.h"

#include "engine/core/Log.h"
#include "engine/services/AnalyticsLog.h"

namespace vb {

void AttributionSdk::Start(std::string devKey, std::string callbackReceiver) {
  if (devKey.empty()) {
    Log::Warning("AttributionSdk", "Start without a developer key is refused");
    return;
  }
  if (_started) {
    Log::Warning("AttributionSdk", "already started; the second Start is ignored");
    return;
  }
  _started = true;
  _devKey = std::move(devKey);
  _callbackReceiver = std::move(callbackReceiver);
  // The key itself stays out of the log and the event file.
  AnalyticsLog::Write("AttributionSdk", "start", std::nullopt, {{"appId", _appId}, {"callbackReceiver", _callbackReceiver}});
}

} // namespace vb
