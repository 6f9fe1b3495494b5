#pragma once

#include "engine/services/InstalledService.h"

#include <string>
#include <utility>

namespace vb {

/// Stand-in for the install-attribution SDK: it takes a developer key and an application identifier and is
/// started once; the start is written as one line by AnalyticsLog under the service name "AttributionSdk".
/// Reach it as AttributionSdk::current(). Main thread.
class AttributionSdk : public InstalledService<AttributionSdk> {
public:
  /// Sets the developer key the SDK reports with.
  void SetDevKey(std::string devKey) { _devKey = std::move(devKey); }
  /// Sets the application identifier reported with every event.
  void SetAppId(std::string appId) { _appId = std::move(appId); }
  /// Starts tracking with `devKey`; the SDK's answers are meant for the entity named `callbackReceiver`.
  /// An empty key, or a second start, is refused with a warning.
  void Start(std::string devKey, std::string callbackReceiver);

  /// True once started.
  bool isStarted() const { return _started; }
  /// The developer key in use.
  const std::string& devKey() const { return _devKey; }
  /// The application identifier in use.
  const std::string& appId() const { return _appId; }
  /// The entity named at Start.
  const std::string& callbackReceiver() const { return _callbackReceiver; }

private:
  std::string _devKey;
  std::string _appId;
  std::string _callbackReceiver;
  bool _started = false;
};

} // namespace vb
