#include "engine/core/World.h"

#include "engine/core/Assert.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace vb {
namespace {

World* g_current = nullptr;

// More physics steps than this in one frame means the game fell behind; the backlog is dropped.
constexpr int MAX_PHYSICS_STEPS_PER_FRAME = 20;

bool MayFixedUpdate(const Component& c) { return c.updates() && !ComponentType::IsIdle(c.typeId(), ComponentType::FIXED_UPDATE); }
bool MayUpdate(const Component& c) { return c.updates() && !ComponentType::IsIdle(c.typeId(), ComponentType::UPDATE); }
bool MayLateUpdate(const Component& c) { return c.updates() && !ComponentType::IsIdle(c.typeId(), ComponentType::LATE_UPDATE); }

} // namespace

World::World()
    : _scenes(*this),
      _fixedUpdaters(MayFixedUpdate),
      _updaters(MayUpdate),
      _lateUpdaters(MayLateUpdate),
      _previous(g_current) {
  g_current = this;
}

World::~World() {
  // Tear the scenes down through the normal lifecycle so OnDisable and OnDestroy run.
  for (Scene* scene : _scenes.loadedScenes())
    for (Entity* root : scene->rootEntities()) DestroyNow(*root);
  if (g_current == this) g_current = _previous;
}

World& World::Current() {
  VB_REQUIRE(g_current != nullptr, "no world exists", Detached());
  return *g_current;
}

World& World::Detached() {
  // Never current and never freed: what callers reach when no world exists, so they stay well defined.
  static World* const detached = new World(DetachedTag{});
  return *detached;
}

World::World(DetachedTag) : _scenes(*this), _fixedUpdaters(MayFixedUpdate), _updaters(MayUpdate), _lateUpdaters(MayLateUpdate) {}

bool World::Exists() { return g_current != nullptr; }

void World::SetHasView(bool hasView) {
  // Classes skipped for want of a view leave the callback lists for good, so the answer cannot change later.
  VB_REQUIRE(_components.empty(), "the view is said before anything is built");
  _hasView = hasView;
}

void World::AddSystem(EngineSystem& system) { _systems.push_back(&system); }

void World::RemoveSystem(EngineSystem& system) { std::erase(_systems, &system); }

Entity& World::CreateEntity(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<Entity>(new Entity(std::move(name)));
  Entity& entity = *owned;
  Scene& scene = parent ? parent->entity().scene() : _scenes.activeScene();
  scene.Adopt(std::move(owned));
  if (parent) entity.transform().SetParent(parent, false);
  return entity;
}

// ---------------------------------------------------------------------------------------------
// The frame loop. One frame, the same in a window and headless:
//  1. Input: systems poll their devices, so every callback of the frame sees the same input.
//  2. Physics: game time advances by the scaled frame time; fixed 0.02-s steps catch up with it
//     (at most MAX_PHYSICS_STEPS_PER_FRAME). Each step runs the components' FixedUpdate, then the
//     systems' PhysicsStep (the physics world steps and delivers its buffered contacts).
//  3. Update on every enabled component (Start first for those that have not started).
//  4. Sequences resume: next frame, game- and real-time waits, conditions, awaited sequences.
//  5. LateUpdate on every component (the camera brain), then the systems' AfterFrame (UI layout),
//     so cameras and layout see the final poses of the frame; cameras follow drawn poses.
//  6. Draw (scene, then UI): bodies show at poses between the last two physics steps (their
//     transforms' drawn poses), so motion is even at any frame rate while game logic reads the
//     simulated pose; end-of-frame waits resume with the picture drawn (screenshots); then the
//     picture is presented.
//  7. Deferred destruction and scene loads complete, so nothing disappears in mid-frame.
// Without a view (the app says so once) the classes that exist only to be seen get none of their frame
// callbacks in any phase, and the interface is walked only for a frame with input for it: a headless run
// costs what the rules cost, and nothing a rule reads comes from them.
// ---------------------------------------------------------------------------------------------
void World::RunFrame(double unscaledDeltaTime) {
  _time.frameCount++;
  _time.unscaledDeltaTime = static_cast<float>(unscaledDeltaTime);
  _time.realTime += unscaledDeltaTime;
  const double scaled = std::min(unscaledDeltaTime, static_cast<double>(_time.maximumDeltaTime)) * _time.timeScale;
  _time.deltaTime = static_cast<float>(scaled);
  _time.time += scaled;

  for (EngineSystem* system : _systems) system->PollInput();

  RunPendingStarts();
  RunPhysicsSteps();

  RunPendingStarts();
  ForEachLive<ComponentType::UPDATE>(_updaters, [](Component& c) { c.Update(); });

  _sequences.ResumeFrameWaits(_time.frameCount, _time.time, _time.realTime);

  ForEachLive<ComponentType::LATE_UPDATE>(_lateUpdaters, [](Component& c) { c.LateUpdate(); });
  for (EngineSystem* system : _systems) system->AfterFrame();

  for (EngineSystem* system : _systems) system->Draw();
  _sequences.ResumeEndOfFrame(_time.frameCount);
  for (EngineSystem* system : _systems) system->Present();

  FlushDestroyed();
  _scenes.CompletePendingLoads();
  FlushDestroyed();
  CompactComponents();
}

void World::RunPhysicsSteps() {
  int steps = 0;
  const double step = _time.fixedDeltaTime;
  // A small tolerance keeps float drift from skipping a step that is due.
  while (_time.fixedTime + step <= _time.time + 1e-9) {
    if (steps == MAX_PHYSICS_STEPS_PER_FRAME) {
      _time.fixedTime = _time.time;
      break;
    }
    _time.fixedTime += step;
    _time.inFixedStep = true;
    ForEachLive<ComponentType::FIXED_UPDATE>(_fixedUpdaters, [](Component& c) { c.FixedUpdate(); });
    for (EngineSystem* system : _systems) system->PhysicsStep(_time.fixedDeltaTime);
    _time.inFixedStep = false;
    ++steps;
  }
}

template <ComponentType::Callback CALLBACK, class Fn>
void World::ForEachLive(ComponentList& list, Fn&& fn) {
  // Components added during the pass start next frame; destroyed ones are skipped; a class found to leave the
  // callback empty leaves the list, and so does presentation in a world without a view.
  list.CatchUp(_components);
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    if (list[i] == ComponentList::FORGOTTEN) continue;
    Component* component = _components[list[i]];
    if (!component) continue;
    if (ComponentType::IsIdle(component->_typeId, CALLBACK) || (!_hasView && ComponentType::IsPresentation(component->_typeId)))
      list.Forget(i);
    else if (component->_started && !component->isDestroying() && component->isActiveAndEnabled())
      fn(*component);
  }
  list.Prune();
}

void World::Register(Component& component) {
  component._worldIndex = _components.size();
  _components.push_back(&component);
}

void World::Unregister(Component& component) {
  if (component._worldIndex < _components.size() && _components[component._worldIndex] == &component) {
    _components[component._worldIndex] = nullptr;
    _componentsHaveGaps = true;
  }
}

void World::CompactComponents() {
  if (!_componentsHaveGaps) return;
  ComponentList* const phases[] = {&_fixedUpdaters, &_updaters, &_lateUpdaters};
  for (ComponentList* list : phases) list->CatchUp(_components);
  for (ComponentList& list : _byType)
    if (list.used()) list.CatchUp(_components);
  _moved.assign(_components.size(), ComponentList::FORGOTTEN);
  size_t kept = 0;
  for (size_t i = 0; i < _components.size(); ++i) {
    if (!_components[i]) continue;
    _moved[i] = static_cast<uint32_t>(kept);
    _components[kept] = _components[i];
    _components[kept]->_worldIndex = kept;
    ++kept;
  }
  _components.resize(kept);
  for (ComponentList* list : phases) list->Remap(_moved, kept);
  for (ComponentList& list : _byType)
    if (list.used()) list.Remap(_moved, kept);
  _componentsHaveGaps = false;
}

void World::Activate(Component& component) {
  if (component.isDestroying()) return;
  if (!component._awoken) {
    if (_buildDepth > 0) {
      // Woken when the batch closes, also when an entity made earlier is switched on inside the batch.
      _pendingAwake.push_back(component.objectId());
      return;
    }
    component._awoken = true;
    component.Awake();
  }
  if (component._enabled && component.entity().activeInHierarchy() && !component.isDestroying()) {
    component.OnEnable();
    QueueStart(component);
  }
}

void World::Deactivate(Component& component) {
  if (component._awoken && component._enabled) component.OnDisable();
  _sequences.StopAllOf(component);
}

void World::QueueStart(Component& component) {
  if (!component._started && component._updates) _pendingStart.push_back(component.objectId());
}

void World::RunPendingStarts() {
  while (!_pendingStart.empty()) {
    std::vector<ObjectId> pending;
    pending.swap(_pendingStart);
    for (ObjectId id : pending) {
      auto* component = static_cast<Component*>(Object::Resolve(id));
      if (!component || component->_started || component->isDestroying() || !component->isActiveAndEnabled()) continue;
      component->_started = true;
      component->Start();
    }
  }
}

void World::BeginBuild() { ++_buildDepth; }

void World::EndBuild() {
  VB_REQUIRE(_buildDepth > 0, "EndBuild without BeginBuild");
  if (--_buildDepth > 0) return;
  // Wake in creation order; Awake may build more (which then wakes in this same loop).
  for (size_t i = 0; i < _pendingAwake.size(); ++i) {
    auto* component = static_cast<Component*>(Object::Resolve(_pendingAwake[i]));
    // An entity switched off and on again inside the batch lists its components twice.
    if (component && !component->_awoken && component->entity().activeInHierarchy()) Activate(*component);
  }
  _pendingAwake.clear();
}

void World::Destroy(Entity& entity, float delaySeconds) {
  if (delaySeconds > 0) {
    _delayedDestroy.push_back({entity.objectId(), _time.now() + delaySeconds});
    return;
  }
  if (entity.isDestroying()) return;
  for (Entity* e : entity.Subtree()) {
    e->_destroying = true;
    for (const auto& component : e->_components) component->_destroying = true;
  }
  _destroyQueue.push_back(entity.objectId());
}

void World::Destroy(Component& component, float delaySeconds) {
  VB_REQUIRE(&component != &component.transform(), "a transform is destroyed with its entity");
  if (delaySeconds > 0) {
    _delayedDestroy.push_back({component.objectId(), _time.now() + delaySeconds});
    return;
  }
  if (component.isDestroying()) return;
  component._destroying = true;
  _destroyQueue.push_back(component.objectId());
}

void World::FlushDestroyed() {
  for (auto it = _delayedDestroy.begin(); it != _delayedDestroy.end();) {
    if (it->time > _time.time) {
      ++it;
      continue;
    }
    Object* object = Object::Resolve(it->id);
    it = _delayedDestroy.erase(it);
    if (auto* entity = dynamic_cast<Entity*>(object))
      Destroy(*entity);
    else if (auto* component = dynamic_cast<Component*>(object))
      Destroy(*component);
  }
  // OnDestroy may destroy more; keep going until the queue is empty.
  while (!_destroyQueue.empty()) {
    std::vector<ObjectId> queue;
    queue.swap(_destroyQueue);
    for (ObjectId id : queue) {
      Object* object = Object::Resolve(id);
      if (auto* entity = dynamic_cast<Entity*>(object))
        DestroyNow(*entity);
      else if (auto* component = dynamic_cast<Component*>(object))
        DestroyNow(*component);
    }
  }
}

void World::DestroyNow(Entity& entity) {
  const std::vector<Entity*> subtree = entity.Subtree();
  for (Entity* e : subtree) {
    e->_destroying = true;
    for (const auto& component : e->_components) {
      component->_destroying = true;
      if (e->activeInHierarchy()) Deactivate(*component);
      _sequences.StopAllOf(*component);
    }
  }
  for (Entity* e : subtree)
    for (const auto& component : e->_components)
      if (component->_awoken) component->OnDestroy();
  entity.transform().Detach();
  // Children first, so no entity outlives the scene's record of its parent.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) (*it)->scene().Release(**it).reset();
}

void World::DestroyNow(Component& component) {
  component._destroying = true;
  Entity& entity = component.entity();
  if (entity.activeInHierarchy()) Deactivate(component);
  _sequences.StopAllOf(component);
  if (component._awoken) component.OnDestroy();
  std::erase_if(entity._components, [&](const auto& c) { return c.get() == &component; });
}

void Destroy(Entity& entity, float delaySeconds) { World::Current().Destroy(entity, delaySeconds); }
void Destroy(Component& component, float delaySeconds) { World::Current().Destroy(component, delaySeconds); }

} // namespace vb
