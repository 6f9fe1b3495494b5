#pragma once

#include "engine/core/Component.h"
#include "engine/services/Notification.h"
#include "engine/services/NotificationChannel.h"
#include "engine/services/NotificationSchedule.h"

#include <optional>
#include <string>
#include <vector>

namespace vb {

/// The local-notification manager, a component the game finds in its scene. Channels and scheduled
/// notifications are kept in the user folder (NotificationSchedule) across runs. While the game runs, a
/// notification that comes due is shown (DesktopNotifier) and leaves the schedule; one whose time passed
/// while the game was not running is dropped when the schedule is read, and one scheduled for a time
/// already past is not scheduled at all.
class NotificationManager : public Component {
public:
  /// Registers the channels (replacing those of earlier runs) and makes notifications available this run.
  void Initialize(std::vector<NotificationChannel> channels);
  /// True once Initialize registered at least one channel this run.
  bool isInitialized() const { return _initialized; }
  /// The registered channels.
  const std::vector<NotificationChannel>& channels();

  /// A blank notification on the first channel; nothing before Initialize.
  std::optional<Notification> CreateNotification() const;
  /// Schedules a notification and returns its id. One equal to a scheduled one in channel, title, body, icon
  /// and time replaces it (keeping its id). 0, with a log line, for an unknown channel or a time already past.
  int Schedule(Notification notification);
  /// Cancels one scheduled notification (harmless for an unknown id).
  void Cancel(int id);
  /// The notifications still to come, in the order they were scheduled.
  const std::vector<Notification>& scheduled();

protected:
  void Awake() override;
  void Update() override;

private:
  void EnsureLoaded();
  void DropMissed();
  void ShowDue();
  void Persist();
  const NotificationChannel* FindChannel(const std::string& id) const;

  NotificationSchedule _schedule;
  std::string _path;
  bool _loaded = false;
  bool _initialized = false;
};

} // namespace vb
