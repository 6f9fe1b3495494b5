#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "game/match/MatchEvents.h"

namespace vb {
class RigidBody;
}

namespace Tovi {

/// The three think-interval ranges a computer driver's skill picks from, seconds.
struct SkillRanges {
  vb::Vec2 bad{0.3f, 1};
  vb::Vec2 standard{0.1f, 0.35f};
  vb::Vec2 good{0.01f, 0.1f};
};

/// What the match tells each of its cars at set-up, so neither the car nor its driver asks the front end
/// or the ladder: the league played, whether it is the championship game, the drivers' skill ranges, the
/// ball and where events go. Held until the next set-up.
struct CarMatch {
  int league = 0;                  ///< 0-based league of the match
  bool isChampionshipGame = false; ///< the league's deciding game
  SkillRanges skillRanges;         ///< think intervals of computer drivers
  vb::Ref<vb::RigidBody> ballBody; ///< the match ball's body; none: the drivers aim at nothing
  vb::Ref<MatchEvents> events;     ///< the match's event list; none: events go nowhere
};

} // namespace Tovi
