#pragma once

#include <string>
#include <vector>

namespace vb {

/// How a notification of a channel comes up.
enum class NotificationStyle { None, Popup };
/// How much of a notification shows on a locked screen.
enum class LockScreenVisibility { Public, Private, Secret };

/// A category of notifications, registered once with the system.
struct NotificationChannel {
  std::string id;          ///< the channel's key; notifications name it
  std::string name;        ///< shown to the player in the system's settings
  std::string description; ///< shown under the name
  bool showsBadge = true;  ///< a badge on the app icon
  bool usesLights = false; ///< the notification light
  bool vibrates = true;
  bool highPriority = false;
  NotificationStyle style = NotificationStyle::Popup;
  LockScreenVisibility privacy = LockScreenVisibility::Public;
  std::vector<int> vibrationPattern; ///< milliseconds off and on; empty: the system's default
};

} // namespace vb
