#pragma once

class Arena;

namespace vb {
class Transform;
}

/// The arena of the "Game" scene built in code: floor, boards with rounded corners, goals with posts,
/// nets and trigger volumes ("UserGoal" at z = -55, "CpuGoal" at z = +55), booster pads, decorations,
/// the sun and the sky, with their colliders and the looks for the first matches.
namespace ArenaBuilder {

/// What the match director needs of the arena.
struct Parts {
  Arena* arena = nullptr;            ///< re-dresses the arena between matches
  vb::Transform* cpuNet = nullptr;   ///< the goal the user team attacks (z = +55)
  vb::Transform* userNet = nullptr;  ///< the goal the CPU team attacks (z = -55)
};

/// Builds the arena in the active scene.
Parts Build();

} // namespace ArenaBuilder
