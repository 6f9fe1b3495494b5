#pragma once

#include "engine/core/Ref.h"

#include <vector>

class SoundManager;
struct GameSounds;
namespace vb {
class Entity;
class Transform;
} // namespace vb
namespace ArenaBuilder {
struct Parts;
}
namespace CameraRig {
struct Parts;
}
namespace MenuBuilder {
struct FrontEnd;
}
namespace Tovi {
class Car;
class Gameplay_Driving;
} // namespace Tovi

/// The match director of the "Game" scene with everything it holds: the ball, the faceoff spots, the
/// player's arrow, the crash effects, the match interface and the references into the arena, the
/// camera rig, the cars and the front end.
namespace MatchBuilder {

/// What the other builders made that the match uses.
struct Inputs {
  const MenuBuilder::FrontEnd& frontEnd;
  const CameraRig::Parts& cameras;
  const ArenaBuilder::Parts& arena;
  const std::vector<vb::Ref<Tovi::Car>>& cars; ///< every car the player can choose, in selection order
  const GameSounds& sounds;
};

/// The user team's faceoff spots (the CPU team's mirror them through the centre spot); index 0 is the
/// nearer one, so whichever spot the player gets, one car of each side stands close to the ball.
struct Spot {
  float x, z;
};
inline constexpr Spot USER_SPOTS[2] = {{-6, -14}, {10, -24}};

/// Builds the director and its pieces in the active scene.
Tovi::Gameplay_Driving& Build(const Inputs& inputs);

} // namespace MatchBuilder
