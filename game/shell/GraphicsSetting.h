#pragma once

#include <optional>
#include <string_view>

namespace Tovi {

/// The player's choice of graphics quality: a fixed level, or Auto (measured in the first seconds).
enum class GraphicsChoice { Auto, Low, Medium, High };

/// The graphics choice kept with the other preferences, and put into effect on the render system.
class GraphicsSetting {
public:
  /// Preference key of the choice (0 Auto, 1 Low, 2 Medium, 3 High).
  static constexpr const char* KEY = "GRAPHICS";

  /// The stored choice; Auto when none is stored, or (with a log line) when the stored value is unknown.
  static GraphicsChoice Stored();
  /// Stores the choice, saves the preferences and puts it into effect.
  static void Choose(GraphicsChoice choice);
  /// Puts the choice into effect on the active render system (none: nothing to do).
  static void Apply(GraphicsChoice choice);
  /// The choice after this one, as the settings button steps through them.
  static GraphicsChoice Next(GraphicsChoice choice);
  /// Language key of the choice's name.
  static const char* TextKey(GraphicsChoice choice);
  /// The choice a name stands for ("auto", "low", "medium", "high", any case), or none.
  static std::optional<GraphicsChoice> FromName(std::string_view name);
};

} // namespace Tovi
