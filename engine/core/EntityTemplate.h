#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

#include <functional>

namespace vb {

class Entity;
class Transform;

/// A recipe that builds an entity tree; each instantiation builds a new one. The recipe runs inside a
/// build batch, so its components wake only after it has set them up.
class EntityTemplate {
public:
  /// Builds the tree under `parent` (may be null) and returns its root.
  using Recipe = std::function<Entity&(Transform* parent)>;

  EntityTemplate() = default;
  explicit EntityTemplate(Recipe recipe) : _recipe(std::move(recipe)) {}
  explicit operator bool() const { return static_cast<bool>(_recipe); }

  /// A new tree under `parent`, posed as the recipe left it.
  Entity& Instantiate(Transform* parent = nullptr) const;
  /// A new tree placed at a world pose before any of its components wake.
  Entity& Instantiate(const Vec3& position, const Quat& rotation, Transform* parent = nullptr) const;

private:
  Recipe _recipe;
};

/// Copies an existing entity tree (entities, local poses and every copyable component). References held
/// inside the copy that pointed into the original tree point at the matching objects of the copy.
Entity& Instantiate(const Entity& original, Transform* parent = nullptr);
/// The same, placed at a world pose before any component of the copy wakes.
Entity& Instantiate(const Entity& original, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);

} // namespace vb
