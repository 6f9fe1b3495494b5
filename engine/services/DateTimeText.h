#pragma once

#include "engine/services/DeviceInfo.h"

#include <optional>
#include <string>
#include <string_view>

namespace vb {

/// Dates and times as the text the services store and log.
class DateTimeText {
public:
  /// ISO 8601 UTC with milliseconds: "2024-05-01T10:00:00.250Z".
  static std::string FormatUtc(UtcTime moment);
  /// Local date and time: "2024-05-01 10:00:00".
  static std::string FormatLocal(LocalTime time);
  /// Reads what FormatLocal writes; nothing for any other text or an impossible date or time.
  static std::optional<LocalTime> ParseLocal(std::string_view text);
};

} // namespace vb
