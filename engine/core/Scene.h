#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vb {

class Entity;

/// A set of entities loaded together; owns them.
class Scene {
public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return _name; }
  /// Index among the registered scenes; -1 for the scenes the world makes itself.
  int buildIndex() const { return _buildIndex; }
  /// Entities without a parent, in creation order.
  std::vector<Entity*> rootEntities() const;
  /// Every entity of the scene, in creation order.
  const std::vector<std::unique_ptr<Entity>>& entities() const { return _entities; }

private:
  friend class World;
  friend class Entity;
  friend class Transform;
  void Adopt(std::unique_ptr<Entity> entity);
  /// Moves an entity and its descendants into another scene.
  void MoveSubtreeTo(Entity& root, Scene& other);
  /// Removes the entity (not its descendants) and hands back ownership.
  std::unique_ptr<Entity> Release(Entity& entity);

  std::string _name;
  int _buildIndex;
  std::vector<std::unique_ptr<Entity>> _entities;
};

} // namespace vb
