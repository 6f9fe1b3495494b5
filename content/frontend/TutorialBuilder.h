#pragma once

namespace vb {
class Entity;
} // namespace vb

namespace Tovi {
class BigTutorial;
}

/// The controls tutorial overlay: the two steering buttons with their fingers and the done button.
namespace TutorialBuilder {

/// Builds it under a canvas, hidden.
Tovi::BigTutorial& Build(vb::Entity& canvas);

} // namespace TutorialBuilder
