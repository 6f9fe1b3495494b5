#pragma once

// Engine-internal: the Bullet world as the physics layer configures it.

#include "engine/physics/LayerMatrix.h"

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace vb {

/// Bullet's discrete dynamics world with the engine's rules: pairs filtered by body, kind and layer matrix,
/// materials mixed per contact point every step, and drag, axis locks and the angular speed limit applied to each body's solved
/// velocities before it moves.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
  /// A world over these parts (owned by the caller) whose pairs follow `layers`.
  DynamicsWorld(btDispatcher& dispatcher, btBroadphaseInterface& broadphase, btConstraintSolver& solver,
                btCollisionConfiguration& configuration, const LayerMatrix& layers);
  ~DynamicsWorld() override;

protected:
  /// Mixes the materials of every contact point, then solves the contacts.
  void solveConstraints(btContactSolverInfo& solverInfo) override;
  /// Limits the solved velocities of every awake dynamic body, then moves the bodies.
  void integrateTransforms(btScalar timeStep) override;

private:
  std::unique_ptr<btOverlapFilterCallback> _pairFilter;
};

} // namespace vb
