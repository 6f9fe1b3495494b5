#pragma once

namespace vb {
class Entity;
}
namespace Tovi {
class RewardScreen;
}

/// The reward screen: a stage of its own for the prize car (a camera that sees only the interface layer,
/// a turntable, confetti and sparks), the title and trophy of the closed prize, the coin and card lines,
/// and the rows of open and collect buttons with and without the advert offers.
namespace RewardBuilder {

/// Builds the screen (hidden) under `root` and its stage away from the arena.
Tovi::RewardScreen& Build(vb::Entity& root);

} // namespace RewardBuilder
