#pragma once

#include "engine/math/Color.h"
#include "game/match/Pitch.h"

class Arena;

namespace vb {
class Transform;
}

/// The arena of the "Game" scene built in code: floor, boards with rounded corners and a sloped foot
/// (so a slow ball rolls back into play), goals with posts, nets and trigger volumes ("UserGoal" at
/// z = -55, "CpuGoal" at z = +55), booster pads and the paddock, with their colliders, and the looks
/// for the first matches (each with its stadium, sky and sun).
namespace ArenaBuilder {

/// Inner faces of the side boards.
constexpr float HALF_WIDTH = Tovi::Pitch::HALF_WIDTH;
/// Goal lines (inner faces of the end boards).
constexpr float HALF_LENGTH = Tovi::Pitch::HALF_LENGTH;
/// Half the width of a goal mouth, between the posts.
constexpr float GOAL_HALF_WIDTH = Tovi::Pitch::GOAL_HALF_WIDTH;
/// Height of the crossbar's underside.
constexpr float GOAL_HEIGHT = 6.5f;
/// How far a goal reaches behind its line.
constexpr float GOAL_DEPTH = 6;
/// Radius of the rounded corners, inside faces.
constexpr float CORNER_RADIUS = Tovi::Pitch::CORNER_RADIUS;
/// Height of the invisible walls and ceiling that keep a flying ball in.
constexpr float CEILING_HEIGHT = 30;
/// Outer edge of the paddock beside the left boards, where the cars wait between matches.
constexpr float PADDOCK_OUTER_X = 50;
/// Colour of the user team's end (boards' trim, goal frame, its fans).
constexpr vb::Color USER_COLOR{0.12f, 0.45f, 1.0f, 1};
/// Colour of the CPU team's end.
constexpr vb::Color CPU_COLOR{1.0f, 0.42f, 0.12f, 1};
/// Layer of the floor and the boards' sloped feet: the ball rolls on it; the cars, which float, pass
/// it (CarFactory puts them on a layer that ignores it).
constexpr int FLOOR_LAYER = 8;

/// What the match director needs of the arena.
struct Parts {
  Arena* arena = nullptr;           ///< re-dresses the arena between matches
  vb::Transform* cpuNet = nullptr;  ///< the goal the user team attacks (z = +55)
  vb::Transform* userNet = nullptr; ///< the goal the CPU team attacks (z = -55)
};

/// Builds the arena in the active scene, dressed in its first look.
Parts Build();

} // namespace ArenaBuilder
