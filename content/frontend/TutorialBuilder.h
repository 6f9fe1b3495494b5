#pragma once

namespace vb {
class Camera;
class Entity;
} // namespace vb

namespace Tovi {
class BigTutorial;
}

/// The controls tutorial overlay: the two steering buttons with their fingers and the done button.
namespace TutorialBuilder {

/// Builds it under a canvas, hidden; `mainCam` is the screen camera whose heading the turns follow.
Tovi::BigTutorial& Build(vb::Entity& canvas, vb::Camera* mainCam);

} // namespace TutorialBuilder
