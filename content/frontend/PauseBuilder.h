#pragma once

namespace vb {
class Button;
class Entity;
} // namespace vb
namespace Tovi {
class MatchPause;
}

/// The pause screen of a match: "PAUSED" with Resume, Settings and Leave match, and the "leave the
/// match?" confirmation over it.
namespace PauseBuilder {

/// What the front end wires up.
struct Parts {
  Tovi::MatchPause& pause; ///< shows and hides the screen
  vb::Button& settings;    ///< opens the settings pop-up over the screen (the caller adds that)
};

/// Builds the screen (hidden) under the canvas and the match pause that shows it.
Parts Build(vb::Entity& canvas);

} // namespace PauseBuilder
