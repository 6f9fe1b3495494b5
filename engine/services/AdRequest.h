#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vb {

/// What an advert is loaded with: the devices that must only ever get test adverts.
struct AdRequest {
  std::vector<std::string> testDevices; ///< device identifiers, in the order they were added

  /// Adds one test device; returns the request for chaining.
  AdRequest& AddTestDevice(std::string deviceId) {
    testDevices.push_back(std::move(deviceId));
    return *this;
  }
};

} // namespace vb
