#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vb {

/// One parameter value of an analytics event.
using EventValue = std::variant<bool, int, double, std::string>;
/// The parameters of an analytics event, by name.
using EventParams = std::map<std::string, EventValue, std::less<>>;

/// Where the analytics stand-ins report: one JSON line per event appended to analytics.jsonl in the user
/// folder, {"time", "service", "event", "value", "params"}, and the same line in the log. Main thread only.
class AnalyticsLog {
public:
  /// The file the lines go to: FileLocations::userDir() + "/analytics.jsonl".
  static std::string path();
  /// Appends one event line (time from DeviceInfo::utcNow()); a file that can't be written is logged, the
  /// event still goes to the log.
  static void Write(std::string_view service, std::string_view event, std::optional<double> value, const EventParams& params);
};

} // namespace vb
