#pragma once

namespace Tovi {
class Ball;
}

/// The oversized ball of the "Game" scene: body, collider, the arcade rules and its looks.
namespace BallBuilder {

/// Radius of the ball, world units (it is bigger than any car is tall).
constexpr float RADIUS = 2.2f;

/// Builds the ball on the centre spot, parked.
Tovi::Ball& Build();

} // namespace BallBuilder
