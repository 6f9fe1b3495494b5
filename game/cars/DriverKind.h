#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Tovi {

/// Which computer driver a car gets: the classic one, or the Smart one that plays positions.
enum class eDriverKind : int32_t { Classic = 0, Smart = 1 };

/// "classic" or "smart" as a driver kind; nothing for any other text.
inline std::optional<eDriverKind> DriverKindFromName(const std::string& name) {
  if (name == "classic") return eDriverKind::Classic;
  if (name == "smart") return eDriverKind::Smart;
  return std::nullopt;
}

} // namespace Tovi
