#pragma once

#include <optional>
#include <string>

namespace vb {

/// Who drives the player's car in an unattended run.
struct PlayerModel {
  /// The kinds of driver.
  enum class Kind {
    Auto,   ///< the built-in computer driver
    Smart,  ///< the Smart computer driver
    Idle,   ///< nobody: the car is left alone after Play
    Chaser, ///< a stand-in for a person: the stick points at where the ball was a reaction time ago
  };
  /// A chaser's reaction time when none is given, seconds.
  static constexpr double DEFAULT_REACTION = 0.25;

  Kind kind = Kind::Auto;
  double reaction = DEFAULT_REACTION; ///< Chaser: how old the ball position it steers at is, seconds

  /// Reads "auto", "smart", "idle", "chaser" or "chaser:SECONDS" (0 to 5 s); nothing for any other text.
  static std::optional<PlayerModel> Parse(const std::string& text);
  /// True when the computer drives the player's car (Auto and Smart).
  bool isComputer() const { return kind == Kind::Auto || kind == Kind::Smart; }
};

} // namespace vb
