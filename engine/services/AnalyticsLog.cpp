#include "engine/services/AnalyticsLog.h"

#include "engine/core/Log.h"
#include "engine/services/DateTimeText.h"
#include "engine/services/FileLocations.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace vb {
namespace {

nlohmann::ordered_json ToJson(const EventParams& params) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [name, value] : params) std::visit([&object, &name](const auto& v) { object[name] = v; }, value);
  return object;
}

bool Append(const std::string& file, const std::string& line) {
  if (!FileLocations::EnsureUserDir()) return false;
  std::ofstream out(file, std::ios::app | std::ios::binary);
  out << line << '\n';
  out.flush();
  return static_cast<bool>(out);
}

} // namespace

std::string AnalyticsLog::path() { return FileLocations::Join(FileLocations::userDir(), "analytics.jsonl"); }

void AnalyticsLog::Write(std::string_view service, std::string_view event, std::optional<double> value,
                         const EventParams& params) {
  nlohmann::ordered_json line;
  line["time"] = DateTimeText::FormatUtc(DeviceInfo::utcNow());
  line["service"] = service;
  line["event"] = event;
  line["value"] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
  line["params"] = ToJson(params);
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  Log::Info(service, text);
  if (!Append(path(), text)) Log::Warning("Analytics", "cannot append to " + path());
}

} // namespace vb
