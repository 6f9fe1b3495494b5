#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vb {

class Scene;
class Transform;

/// A named thing in a scene: a transform, components, a tag and a layer, active or not.
/// Entities are owned by their scene; hold `Ref<Entity>` across frames.
class Entity final : public Object {
public:
  /// Makes an entity in the active scene, or under `parent` (in the parent's scene).
  static Entity& Create(std::string name = "Entity", Transform* parent = nullptr);
  ~Entity() override;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  /// Render and physics layer, 0 to 31.
  int layer() const { return _layer; }
  /// Sets the layer; a value outside 0..31 is refused.
  void SetLayer(int layer);

  /// Active in itself (its own switch).
  bool activeSelf() const { return _activeSelf; }
  /// Active in itself and in every ancestor.
  bool activeInHierarchy() const { return _activeInHierarchy; }
  /// Switches the entity on or off; components are enabled or disabled, sequences end on deactivation.
  void SetActive(bool active);

  Transform& transform() const { return *_transform; }
  Scene& scene() const { return *_scene; }
  /// Keeps this entity (it must be a root) and its subtree alive across scene loads.
  void DontDestroyOnLoad();

  /// Adds a component; its Awake runs now when the entity is active (or when the scene being built is done).
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  /// The first component of type T, or null. Pointers from this and the lookups below are valid this frame
  /// only (destruction completes at the end of the frame); keep a Ref<T> across frames.
  template <class T>
  T* GetComponent() const;
  /// Every component of type T, in the order they were added.
  template <class T>
  std::vector<T*> GetComponents() const;
  /// Depth-first search of this entity and its descendants, skipping inactive ones unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// Search of this entity and its ancestors.
  template <class T>
  T* GetComponentInParent() const;
  /// All components, the transform first.
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
  /// This entity and its descendants, parents before children.
  std::vector<Entity*> Subtree() const;
  /// Subtree into `entities` (cleared first), so a caller that walks every frame can keep its buffer.
  void Subtree(std::vector<Entity*>& entities) const;
  /// Copies a tree and points the copy's internal references into the copy (see Instantiate).
  static Entity& CopyTree(const Entity& original, Transform* parent);

private:
  friend class World;
  friend class Transform;
  friend class Scene;
  explicit Entity(std::string name);
  Component& Attach(std::unique_ptr<Component> component);
  void RefreshActiveInHierarchy();
  struct CopyMap;
  static Entity& CopyNode(const Entity& original, Transform* parent, CopyMap& map);

  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  Scene* _scene = nullptr;
  Transform* _transform = nullptr;
  std::vector<std::unique_ptr<Component>> _components;
};

template <class T, class... Args>
T& Entity::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from vb::Component");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  component->_typeId = ComponentType::Of<T>();
  if constexpr (std::is_copy_constructible_v<T>)
    component->_copier = [](const Component& original) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(original));
    };
  return static_cast<T&>(Attach(std::move(component)));
}

template <class T>
T* Entity::GetComponent() const {
  for (const auto& component : _components)
    if (auto* match = ComponentCast<T>(component.get())) return match;
  return nullptr;
}

template <class T>
std::vector<T*> Entity::GetComponents() const {
  std::vector<T*> found;
  for (const auto& component : _components)
    if (auto* match = ComponentCast<T>(component.get())) found.push_back(match);
  return found;
}

template <class T>
T* Entity::GetComponentInChildren(bool includeInactive) const {
  for (Entity* entity : Subtree())
    if (includeInactive || entity->activeInHierarchy())
      if (T* match = entity->GetComponent<T>()) return match;
  return nullptr;
}

template <class T>
std::vector<T*> Entity::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  for (Entity* entity : Subtree())
    if (includeInactive || entity->activeInHierarchy())
      for (T* match : entity->GetComponents<T>()) found.push_back(match);
  return found;
}

template <class T>
T* Component::GetComponent() const {
  return _entity->GetComponent<T>();
}

} // namespace vb

#include "engine/core/Transform.h"

namespace vb {

template <class T>
T* Entity::GetComponentInParent() const {
  for (const Transform* t = _transform; t; t = t->parent())
    if (T* match = t->entity().GetComponent<T>()) return match;
  return nullptr;
}

} // namespace vb
