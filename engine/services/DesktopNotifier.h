#pragma once

#include "engine/services/Notification.h"
#include "engine/services/NotificationChannel.h"

#include <string>

namespace vb {

/// Puts a due notification in front of the player: on the desktop through `notify-send` when that program
/// is on PATH (started directly, the texts passed as separate arguments), else as a log line. A notify-send
/// that fails has its text written to the log when it is reaped. Main thread only.
class DesktopNotifier {
public:
  /// Shows `notification` with its channel's urgency (null: normal).
  static void Show(const Notification& notification, const NotificationChannel* channel);
  /// Collects notify-send processes that have ended, logging the text of any that failed.
  static void ReapFinished();
  /// The notify-send program found on PATH, or empty.
  static std::string FindProgram();
};

} // namespace vb
