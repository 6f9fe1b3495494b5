#pragma once

#include "engine/services/DeviceInfo.h"

#include <string>

namespace vb {

/// A local notification: what it says, on which channel, and when it is due (local clock).
struct Notification {
  int id = 0;            ///< given by NotificationManager::Schedule
  std::string channelId; ///< the channel it is posted on
  std::string title;     ///< the first line
  std::string body;      ///< the text under the title
  std::string smallIcon; ///< icon name, looked up as icons/<name>.png in the data folder
  LocalTime deliveryTime{};
};

} // namespace vb
