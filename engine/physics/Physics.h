#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vec3.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace vb {

/// Game-facing shortcuts to the current PhysicsWorld: casts, the layer collision matrix and gravity. Without a
/// physics world they report a failed check and answer as an empty world would.
class Physics {
public:
  Physics() = delete;

  /// Layer mask selecting every layer.
  static constexpr uint32_t ALL_LAYERS = ~0u;
  /// A ray length without limit (cut to the world's longest ray).
  static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

  /// The nearest collider on the masked layers that the ray meets within maxDistance; triggers only when asked.
  static bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, uint32_t layerMask = ALL_LAYERS,
                      bool includeTriggers = false);
  /// Every collider the ray meets, one hit each, in no particular order (sort them to get the nearest first).
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask = ALL_LAYERS,
                                            bool includeTriggers = false);
  /// Stops (or restarts) collisions and triggers between two layers.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  /// True when the two layers do not collide.
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  /// The world's gravity (the default one without a world).
  static Vec3 gravity();
  /// Sets the world's gravity.
  static void SetGravity(const Vec3& gravity);
};

} // namespace vb
