#include "engine/core/Entity.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <unordered_map>

namespace vb {

Entity::Entity(std::string name) : _name(std::move(name)) {
  auto transform = std::make_unique<Transform>();
  transform->_typeId = ComponentType::Of<Transform>();
  transform->_updates = false;
  _transform = &static_cast<Transform&>(Attach(std::move(transform)));
}

Entity::~Entity() = default;

Entity& Entity::Create(std::string name, Transform* parent) { return World::Current().CreateEntity(std::move(name), parent); }

void Entity::SetLayer(int layer) {
  VB_REQUIRE(layer >= 0 && layer <= 31, "layers run from 0 to 31");
  _layer = layer;
}

Component& Entity::Attach(std::unique_ptr<Component> component) {
  component->_entity = this;
  Component& attached = *component;
  _components.push_back(std::move(component));
  World& world = World::Current();
  world.Register(attached);
  if (_activeInHierarchy) world.Activate(attached);
  return attached;
}

void Entity::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  RefreshActiveInHierarchy();
}

void Entity::RefreshActiveInHierarchy() {
  const Transform* parent = _transform->parent();
  const bool active = _activeSelf && (!parent || parent->entity().activeInHierarchy());
  if (active != _activeInHierarchy) {
    _activeInHierarchy = active;
    World& world = World::Current();
    // Index loops: callbacks may add components to this entity.
    for (size_t i = 0; i < _components.size(); ++i) {
      Component& component = *_components[i];
      if (active)
        world.Activate(component);
      else
        world.Deactivate(component);
    }
  }
  for (Transform* child : _transform->_children) child->entity().RefreshActiveInHierarchy();
}

void Entity::DontDestroyOnLoad() {
  VB_REQUIRE(_transform->parent() == nullptr, "only a root entity can survive scene loads");
  Scene& persistent = World::Current().scenes().persistentScene();
  if (_scene != &persistent) _scene->MoveSubtreeTo(*this, persistent);
}

std::vector<Entity*> Entity::Subtree() const {
  std::vector<Entity*> entities;
  Subtree(entities);
  return entities;
}

void Entity::Subtree(std::vector<Entity*>& entities) const {
  entities.assign(1, const_cast<Entity*>(this));
  for (size_t i = 0; i < entities.size(); ++i)
    for (Transform* child : entities[i]->_transform->_children) entities.push_back(&child->entity());
}

struct Entity::CopyMap {
  struct Hash {
    size_t operator()(const ObjectId& id) const { return std::hash<uint64_t>{}((uint64_t(id.slot) << 32) | id.generation); }
  };
  std::unordered_map<ObjectId, ObjectId, Hash> ids;
};

Entity& Entity::CopyTree(const Entity& original, Transform* parent) {
  CopyMap map;
  RefCapture capture;
  Entity& copy = CopyNode(original, parent, map);
  for (ObjectId* id : capture.ids())
    if (auto it = map.ids.find(*id); it != map.ids.end()) *id = it->second;
  return copy;
}

Entity& Entity::CopyNode(const Entity& original, Transform* parent, CopyMap& map) {
  Entity& copy = Create(original._name, parent);
  copy._tag = original._tag;
  copy._layer = original._layer;
  copy.SetActive(original._activeSelf);
  copy._transform->SetLocalPosition(original._transform->localPosition());
  copy._transform->SetLocalRotation(original._transform->localRotation());
  copy._transform->SetLocalScale(original._transform->localScale());
  map.ids[original.objectId()] = copy.objectId();
  map.ids[original._transform->objectId()] = copy._transform->objectId();
  for (size_t i = 1; i < original._components.size(); ++i) {
    const Component& component = *original._components[i];
    if (!component._copier) {
      Log::Warning("Entity", "a component of '" + original._name + "' cannot be copied and is left out of the copy");
      continue;
    }
    Component& added = copy.Attach(component._copier(component));
    map.ids[component.objectId()] = added.objectId();
  }
  for (Transform* child : original._transform->_children) CopyNode(child->entity(), copy._transform, map);
  return copy;
}

} // namespace vb
