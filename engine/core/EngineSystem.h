#pragma once

namespace vb {

/// A layer of the platform (input, physics, drawing, ...) that the frame loop calls at its phases.
/// Systems are registered with the world and not owned by it.
class EngineSystem {
public:
  virtual ~EngineSystem() = default;
  /// Phase 1: read devices and update the input state.
  virtual void PollInput() {}
  /// Phase 2, once per physics step after the components' physics-step callbacks.
  virtual void PhysicsStep(float fixedDeltaTime) {}
  /// Phase 5, after the components' after-frame callbacks (camera brain, layout).
  virtual void AfterFrame() {}
  /// Phase 6: draw the scene, then the interface.
  virtual void Draw() {}
  /// Phase 6, after end-of-frame waits: show the picture.
  virtual void Present() {}
};

} // namespace vb
