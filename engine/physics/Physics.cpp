#include "engine/physics/Physics.h"

#include "engine/core/Assert.h"
#include "engine/physics/PhysicsWorld.h"

namespace vb {
namespace {

PhysicsWorld* World() {
  PhysicsWorld* world = PhysicsWorld::Current();
  VB_CHECK(world != nullptr, "no physics world exists");
  return world;
}

} // namespace

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, uint32_t layerMask, bool includeTriggers) {
  PhysicsWorld* world = World();
  return world && world->Raycast(ray, maxDistance, hit, layerMask, includeTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, bool includeTriggers) {
  PhysicsWorld* world = World();
  return world ? world->RaycastAll(ray, maxDistance, layerMask, includeTriggers) : std::vector<RaycastHit>{};
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (PhysicsWorld* world = World()) world->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  PhysicsWorld* world = World();
  return world && world->GetIgnoreLayerCollision(layer1, layer2);
}

Vec3 Physics::gravity() {
  PhysicsWorld* world = World();
  return world ? world->gravity() : PhysicsWorld::DEFAULT_GRAVITY;
}

void Physics::SetGravity(const Vec3& gravity) {
  if (PhysicsWorld* world = World()) world->SetGravity(gravity);
}

} // namespace vb
