#pragma once

#include "engine/services/Notification.h"
#include "engine/services/NotificationChannel.h"

#include <string>
#include <vector>

namespace vb {

/// The registered channels and the notifications still to come, as kept in a JSON file between runs.
class NotificationSchedule {
public:
  /// The file in the user folder: FileLocations::userDir() + "/notifications.json".
  static std::string DefaultPath();

  /// Reads the file; a missing one gives an empty schedule, an unreadable one is logged and gives an empty
  /// schedule too (false).
  bool Load(const std::string& path);
  /// Writes the file whole, through a temporary file, so a crash leaves the old one or the new one.
  bool Save(const std::string& path) const;

  std::vector<NotificationChannel> channels; ///< as last registered
  std::vector<Notification> notifications;   ///< in the order they were scheduled
  int nextId = 1;                            ///< id of the next notification scheduled
};

} // namespace vb
