#pragma once

namespace vb {
class Entity;
}

namespace Tovi {
class ResultScreen;
}

/// The result screen a match ends on: the result and score, the scorers, a table of each car's touches,
/// shots and saves, possession, the ladder step and a Continue button, on a card over a dimmed match.
namespace ResultBuilder {

/// Builds the screen (hidden) under the canvas and the component that fills and shows it.
Tovi::ResultScreen& Build(vb::Entity& canvas);

} // namespace ResultBuilder
