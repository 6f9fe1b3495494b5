#include "engine/services/NotificationManager.h"

#include "engine/core/Log.h"
#include "engine/services/DateTimeText.h"
#include "engine/services/DesktopNotifier.h"

#include <algorithm>

namespace vb {
namespace {

bool SameNotification(const Notification& a, const Notification& b) {
  return a.channelId == b.channelId && a.title == b.title && a.body == b.body && a.smallIcon == b.smallIcon &&
         a.deliveryTime == b.deliveryTime;
}

std::string Describe(const Notification& notification) {
  return "\"" + notification.title + "\" at " + DateTimeText::FormatLocal(notification.deliveryTime);
}

} // namespace

void NotificationManager::Awake() { EnsureLoaded(); }

void NotificationManager::Update() {
  DesktopNotifier::ReapFinished();
  ShowDue();
}

void NotificationManager::EnsureLoaded() {
  if (_loaded) return;
  _loaded = true;
  _path = NotificationSchedule::DefaultPath();
  _schedule.Load(_path);
  DropMissed();
}

void NotificationManager::DropMissed() {
  const LocalTime now = DeviceInfo::localNow();
  const size_t dropped = std::erase_if(_schedule.notifications, [now](const Notification& notification) {
    if (notification.deliveryTime > now) return false;
    Log::Info("Notification", "missed while the game was not running: " + Describe(notification));
    return true;
  });
  if (dropped > 0) Persist();
}

void NotificationManager::Initialize(std::vector<NotificationChannel> channels) {
  EnsureLoaded();
  if (channels.empty()) {
    Log::Warning("Notification", "Initialize without a channel: notifications stay unavailable");
    return;
  }
  _schedule.channels = std::move(channels);
  _initialized = true;
  for (const NotificationChannel& channel : _schedule.channels)
    Log::Info("Notification", "channel registered: " + channel.id + " (" + channel.name + ")");
  Persist();
}

const std::vector<NotificationChannel>& NotificationManager::channels() {
  EnsureLoaded();
  return _schedule.channels;
}

std::optional<Notification> NotificationManager::CreateNotification() const {
  if (!_initialized) return std::nullopt;
  Notification notification;
  notification.channelId = _schedule.channels.front().id;
  return notification;
}

int NotificationManager::Schedule(Notification notification) {
  EnsureLoaded();
  if (!FindChannel(notification.channelId)) {
    Log::Warning("Notification", "not scheduled, no channel \"" + notification.channelId + "\": " + Describe(notification));
    return 0;
  }
  if (notification.deliveryTime <= DeviceInfo::localNow()) {
    Log::Info("Notification", "not scheduled, its time has passed: " + Describe(notification));
    return 0;
  }
  auto same = std::find_if(_schedule.notifications.begin(), _schedule.notifications.end(),
                           [&notification](const Notification& scheduled) { return SameNotification(scheduled, notification); });
  if (same != _schedule.notifications.end()) return same->id;
  notification.id = _schedule.nextId++;
  _schedule.notifications.push_back(notification);
  Log::Info("Notification", "scheduled " + Describe(notification));
  Persist();
  return notification.id;
}

void NotificationManager::Cancel(int id) {
  EnsureLoaded();
  if (std::erase_if(_schedule.notifications, [id](const Notification& n) { return n.id == id; }) > 0) Persist();
}

const std::vector<Notification>& NotificationManager::scheduled() {
  EnsureLoaded();
  return _schedule.notifications;
}

void NotificationManager::ShowDue() {
  const LocalTime now = DeviceInfo::localNow();
  std::vector<Notification> due;
  std::erase_if(_schedule.notifications, [now, &due](const Notification& notification) {
    if (notification.deliveryTime > now) return false;
    due.push_back(notification);
    return true;
  });
  if (due.empty()) return;
  Persist();
  std::stable_sort(due.begin(), due.end(),
                   [](const Notification& a, const Notification& b) { return a.deliveryTime < b.deliveryTime; });
  for (const Notification& notification : due) DesktopNotifier::Show(notification, FindChannel(notification.channelId));
}

void NotificationManager::Persist() {
  if (!_schedule.Save(_path)) Log::Warning("Notification", "cannot write the schedule " + _path);
}

const NotificationChannel* NotificationManager::FindChannel(const std::string& id) const {
  for (const NotificationChannel& channel : _schedule.channels)
    if (channel.id == id) return &channel;
  return nullptr;
}

} // namespace vb
