#include "engine/core/Scene.h"

#include "engine/core/Entity.h"

#include <algorithm>

namespace vb {

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() = default;

std::vector<Entity*> Scene::rootEntities() const {
  std::vector<Entity*> roots;
  for (const auto& entity : _entities)
    if (!entity->transform().parent()) roots.push_back(entity.get());
  return roots;
}

void Scene::Adopt(std::unique_ptr<Entity> entity) {
  entity->_scene = this;
  _entities.push_back(std::move(entity));
}

std::unique_ptr<Entity> Scene::Release(Entity& entity) {
  auto it = std::find_if(_entities.begin(), _entities.end(), [&](const auto& e) { return e.get() == &entity; });
  if (it == _entities.end()) return nullptr;
  std::unique_ptr<Entity> owned = std::move(*it);
  _entities.erase(it);
  return owned;
}

void Scene::MoveSubtreeTo(Entity& root, Scene& other) {
  for (Entity* entity : root.Subtree())
    if (auto owned = entity->scene().Release(*entity)) other.Adopt(std::move(owned));
}

} // namespace vb
