#include "engine/services/NotificationSchedule.h"

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/services/DateTimeText.h"
#include "engine/services/FileLocations.h"
#include "engine/services/SafeJson.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace vb {

NLOHMANN_JSON_SERIALIZE_ENUM(NotificationStyle, {{NotificationStyle::None, "None"}, {NotificationStyle::Popup, "Popup"}})
NLOHMANN_JSON_SERIALIZE_ENUM(LockScreenVisibility, {{LockScreenVisibility::Public, "Public"},
                                                    {LockScreenVisibility::Private, "Private"},
                                                    {LockScreenVisibility::Secret, "Secret"}})
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(NotificationChannel, id, name, description, showsBadge, usesLights, vibrates,
                                                highPriority, style, privacy, vibrationPattern)

void to_json(nlohmann::json& json, const Notification& notification) {
  json = {{"id", notification.id},
          {"channelId", notification.channelId},
          {"title", notification.title},
          {"body", notification.body},
          {"smallIcon", notification.smallIcon},
          {"deliveryTime", DateTimeText::FormatLocal(notification.deliveryTime)}};
}

void from_json(const nlohmann::json& json, Notification& notification) {
  json.at("id").get_to(notification.id);
  json.at("channelId").get_to(notification.channelId);
  json.at("title").get_to(notification.title);
  json.at("body").get_to(notification.body);
  json.at("smallIcon").get_to(notification.smallIcon);
  const std::optional<LocalTime> time = DateTimeText::ParseLocal(json.at("deliveryTime").get<std::string>());
  if (!time) throw nlohmann::json::other_error::create(501, "unreadable deliveryTime", &json);
  notification.deliveryTime = *time;
}

namespace {

// The file's own size cap: far above any real schedule, far below trouble.
constexpr JsonLimits FILE_LIMITS{.maxBytes = 1u << 20, .maxDepth = 8};

} // namespace

std::string NotificationSchedule::DefaultPath() { return FileLocations::Join(FileLocations::userDir(), "notifications.json"); }

bool NotificationSchedule::Load(const std::string& path) {
  *this = NotificationSchedule();
  std::error_code missing;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, missing))) return true; // nothing kept yet
  std::string error;
  const std::optional<std::string> text = RegularFile::Read(path, FILE_LIMITS.maxBytes, error);
  std::optional<nlohmann::json> json = text ? SafeJson::Parse(*text, error, FILE_LIMITS) : std::nullopt;
  try {
    if (json) {
      json->at("channels").get_to(channels);
      json->at("notifications").get_to(notifications);
      json->at("nextId").get_to(nextId);
      return true;
    }
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
  }
  Log::Warning("Notification", "the schedule " + path + " is unreadable (" + error + "); starting with none");
  *this = NotificationSchedule();
  return false;
}

bool NotificationSchedule::Save(const std::string& path) const {
  const nlohmann::json json = {{"channels", channels}, {"notifications", notifications}, {"nextId", nextId}};
  const std::string temporary = path + ".tmp";
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << SafeJson::Dump(json) << '\n';
    out.flush();
    if (!out) return false;
  }
  std::filesystem::rename(temporary, path, error);
  return !error;
}

} // namespace vb
