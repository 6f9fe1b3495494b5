#include "engine/core/EntityTemplate.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"

namespace vb {

Entity& EntityTemplate::Instantiate(Transform* parent) const {
  BuildBatch batch;
  return _recipe(parent);
}

Entity& EntityTemplate::Instantiate(const Vec3& position, const Quat& rotation, Transform* parent) const {
  BuildBatch batch;
  Entity& root = _recipe(parent);
  root.transform().SetPositionAndRotation(position, rotation);
  return root;
}

Entity& Instantiate(const Entity& original, Transform* parent) {
  BuildBatch batch;
  return Entity::CopyTree(original, parent);
}

Entity& Instantiate(const Entity& original, const Vec3& position, const Quat& rotation, Transform* parent) {
  BuildBatch batch;
  Entity& root = Entity::CopyTree(original, parent);
  root.transform().SetPositionAndRotation(position, rotation);
  return root;
}

} // namespace vb
