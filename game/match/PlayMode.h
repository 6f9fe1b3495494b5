#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Tovi {

/// Who plays a match: one player, or two on one machine, both on the blue team against two computer cars
/// (Together) or one on each team, each with a computer teammate (Versus).
enum class ePlayMode : int32_t { Single = 0, Together = 1, Versus = 2 };

/// "together" or "versus" as a two-player mode; nothing for any other text.
inline std::optional<ePlayMode> TwoPlayerModeFromName(const std::string& name) {
  if (name == "together") return ePlayMode::Together;
  if (name == "versus") return ePlayMode::Versus;
  return std::nullopt;
}

} // namespace Tovi
