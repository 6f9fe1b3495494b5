#pragma once

#include "engine/math/Vec3.h"

/// The arena's geometry, the one record the rules, the computer drivers and the content that builds the
/// arena all read (a test checks the built arena against it). Centred on the centre spot; the user team
/// defends -z and attacks +z.
namespace Tovi::Pitch {

/// The inner faces of the side boards are at x = ±HALF_WIDTH.
constexpr float HALF_WIDTH = 30;
/// The goal lines (the inner faces of the end boards) are at z = ±HALF_LENGTH; the user team defends −z.
constexpr float HALF_LENGTH = 55;
/// Half the width of a goal mouth, between the posts.
constexpr float GOAL_HALF_WIDTH = 8;
/// Radius of the rounded corners.
constexpr float CORNER_RADIUS = 10;
/// The nets' centres, on the goal lines: (0, 0, ±NET_Z).
constexpr float NET_Z = HALF_LENGTH;
/// Where the ball waits at a faceoff.
constexpr vb::Vec3 CENTRE_SPOT{0, 2, 0};
/// A ball beyond |x| = OUT_X, |z| = OUT_Z or below OUT_BELOW has left the arena (through a gap, or a
/// tunnelling step); the goals and their volumes lie well inside.
constexpr float OUT_X = HALF_WIDTH + 10;
constexpr float OUT_Z = HALF_LENGTH + 15;
constexpr float OUT_BELOW = -5;

} // namespace Tovi::Pitch
