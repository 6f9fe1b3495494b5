#include "engine/services/AnalyticsLog.h"

#include "engine/core/Log.h"
#include "engine/services/DateTimeText.h"
#include "engine/services/FileLocations.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <utility>

namespace vb {
namespace {

nlohmann::ordered_json ToJson(const EventParams& params) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [name, value] : params) {
    const std::string& key = name; // older compilers cannot capture a structured binding
    std::visit([&object, &key](const auto& v) { object[key] = v; }, value);
  }
  return object;
}

bool Append(const std::string& file, const std::string& line) {
  if (!FileLocations::UserDirProblem().empty()) return false; // the caller says so once
  std::ofstream out(file, std::ios::app | std::ios::binary);
  out << line << '\n';
  out.flush();
  return static_cast<bool>(out);
}

// The file whose append failed and was logged last: an unwritable folder is said once, not per event.
std::string& ReportedFile() {
  static std::string file;
  return file;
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
  if (Append(path(), text))
    ReportedFile().clear();
  else if (std::exchange(ReportedFile(), path()) != path())
    Log::Warning("Analytics", "cannot append to " + path() + "; events go to the log only");
}

} // namespace vb
