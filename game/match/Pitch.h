#pragma once

namespace Tovi::Pitch {

/// The inner faces of the side boards are at x = ±HALF_WIDTH.
constexpr float HALF_WIDTH = 30;
/// The goal lines (the inner faces of the end boards) are at z = ±HALF_LENGTH; the user team defends −z.
constexpr float HALF_LENGTH = 55;
/// Half the width of a goal mouth, between the posts.
constexpr float GOAL_HALF_WIDTH = 8;
/// Radius of the rounded corners.
constexpr float CORNER_RADIUS = 10;

} // namespace Tovi::Pitch
