#pragma once

#include "engine/core/Ref.h"

#include <vector>

class Arena;
struct GameSounds;
namespace MenuBuilder {
struct FrontEnd;
}
namespace Tovi {
class Car;
class Tournament;
} // namespace Tovi

/// The ladder of the main menu: the league title, the bar with one marker per game (the last a trophy), the
/// coin balance, the rematch button beside play, the league tables and the sounds, on a `Tournament`.
namespace LadderBuilder {

/// Most games a league of the tables has; the bar carries this many markers.
int MarkerCount();

/// Builds the ladder into the front end's ladder slot, the rematch button on the spot of the front end's
/// play button (same parent and rectangle), and sets `frontEnd.ui._tournament`. `cars` are the scene's selectable cars (the
/// director's `_availableCars`); `arena` may be null until the arena exists (set `_arena` later); the marker
/// sounds come from `sounds`. Call once per game scene, after the front end is built; the match director
/// calls `Setup` at its creation.
Tovi::Tournament& Build(const MenuBuilder::FrontEnd& frontEnd, const std::vector<vb::Ref<Tovi::Car>>& cars, Arena* arena,
                        const GameSounds& sounds);

} // namespace LadderBuilder
