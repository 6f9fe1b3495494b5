#pragma once

#include "engine/core/ComponentCast.h"
#include "engine/core/ComponentList.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/Time.h"

#include <memory>
#include <string>
#include <vector>

namespace vb {

class Component;
class Entity;
class EngineSystem;
class Transform;

/// The running game: scenes, clocks, sequences, the platform systems and the frame loop.
/// Making a world makes it the current one (one at a time; tests make one each).
class World {
public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world being run. With none, the failure is reported and a detached world that is never run comes
  /// back, so a stray call stays well defined.
  static World& Current();
  /// True while some world exists.
  static bool Exists();

  TimeState& time() { return _time; }
  SceneManager& scenes() { return _scenes; }
  SequenceScheduler& sequences() { return _sequences; }

  /// Says whether anyone sees this world (a window); said once, before anything is built (true until said).
  /// Without a view the frame callbacks of presentation classes never run (see PresentationClass).
  void SetHasView(bool hasView);
  /// True when the world is seen: presentation runs.
  bool hasView() const { return _hasView; }

  /// Runs one frame of `unscaledDeltaTime` seconds through every phase of the loop.
  void RunFrame(double unscaledDeltaTime);

  /// Registers a platform system; they run in registration order. The caller keeps ownership.
  void AddSystem(EngineSystem& system);
  void RemoveSystem(EngineSystem& system);

  /// Requests destruction at the end of this frame, or once `delaySeconds` of game time have passed.
  void Destroy(Entity& entity, float delaySeconds = 0);
  void Destroy(Component& component, float delaySeconds = 0);

  /// While a build batch is open, new components are not woken; closing the outermost batch wakes them
  /// all (so a recipe sets its fields before any Awake runs).
  void BeginBuild();
  void EndBuild();

  /// The first enabled component of type T on an active entity of the loaded scenes, or null. Valid this
  /// frame only (destruction completes at the end of the frame); keep a Ref<T> across frames.
  template <class T>
  T* FindFirst() const;
  /// Every enabled component of type T on active entities; valid this frame only, as FindFirst's.
  template <class T>
  std::vector<T*> FindAll() const;
  /// FindAll into `found` (cleared first), so a caller that searches every frame can keep its buffer.
  template <class T>
  void FindAll(std::vector<T*>& found) const;

  /// Makes an entity in the active scene, or under a parent.
  Entity& CreateEntity(std::string name, Transform* parent);

private:
  struct DetachedTag {};
  explicit World(DetachedTag);
  static World& Detached();

  friend class Component;
  friend class Entity;
  friend class SceneManager;

  void Register(Component& component);
  void Unregister(Component& component);
  void Activate(Component& component);
  void Deactivate(Component& component);
  void QueueStart(Component& component);
  void RunPendingStarts();
  /// The components that can be a T: a list per class searched for, caught up before each search.
  template <class T>
  ComponentList& ListOf() const;
  template <ComponentType::Callback CALLBACK, class Fn>
  void ForEachLive(ComponentList& list, Fn&& fn);
  void RunPhysicsSteps();
  void FlushDestroyed();
  void DestroyNow(Entity& entity);
  void DestroyNow(Component& component);
  void CompactComponents();

  struct DelayedDestroy {
    ObjectId id;
    double time;
  };

  TimeState _time;
  SequenceScheduler _sequences;
  SceneManager _scenes;
  std::vector<EngineSystem*> _systems;
  std::vector<Component*> _components;                    ///< creation order; null where one was destroyed
  mutable std::vector<ComponentList> _byType;             ///< by the searched class's number
  ComponentList _fixedUpdaters, _updaters, _lateUpdaters; ///< what may have each frame callback
  std::vector<uint32_t> _moved;                           ///< scratch for compaction
  std::vector<ObjectId> _pendingStart;
  std::vector<ObjectId> _pendingAwake;
  std::vector<ObjectId> _destroyQueue;
  std::vector<DelayedDestroy> _delayedDestroy;
  int _buildDepth = 0;
  bool _hasView = true;
  bool _componentsHaveGaps = false;
  World* _previous = nullptr;
};

/// Destroys at the end of the frame (or after a delay) in the current world.
void Destroy(Entity& entity, float delaySeconds = 0);
void Destroy(Component& component, float delaySeconds = 0);

/// Opens a build batch for its lifetime.
class BuildBatch {
public:
  BuildBatch() { World::Current().BeginBuild(); }
  ~BuildBatch() { World::Current().EndBuild(); }
  BuildBatch(const BuildBatch&) = delete;
  BuildBatch& operator=(const BuildBatch&) = delete;
};

} // namespace vb

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace vb {

template <class T>
ComponentList& World::ListOf() const {
  const uint32_t type = ComponentType::Of<T>();
  if (type >= _byType.size()) _byType.resize(type + 1);
  ComponentList& list = _byType[type];
  if (!list.used()) list = ComponentList([](const Component& c) { return ComponentCast<T>(&c) != nullptr; });
  list.CatchUp(_components);
  return list;
}

template <class T>
T* World::FindFirst() const {
  const ComponentList& list = ListOf<T>();
  for (size_t i = 0; i < list.size(); ++i) {
    Component* component = _components[list[i]];
    if (component && !component->isDestroying() && component->isActiveAndEnabled()) return ComponentCast<T>(component);
  }
  return nullptr;
}

template <class T>
void World::FindAll(std::vector<T*>& found) const {
  found.clear();
  const ComponentList& list = ListOf<T>();
  for (size_t i = 0; i < list.size(); ++i) {
    Component* component = _components[list[i]];
    if (component && !component->isDestroying() && component->isActiveAndEnabled()) found.push_back(ComponentCast<T>(component));
  }
}

template <class T>
std::vector<T*> World::FindAll() const {
  std::vector<T*> found;
  FindAll(found);
  return found;
}

/// The first enabled component of type T on an active entity of the current world; valid this frame only.
template <class T>
T* FindFirst() {
  return World::Current().FindFirst<T>();
}

} // namespace vb
