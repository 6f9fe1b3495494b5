#include "engine/core/SceneManager.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace vb {

SceneManager::SceneManager(World& world)
    : _world(world),
      _active(std::make_unique<Scene>("Untitled", -1)),
      _persistent(std::make_unique<Scene>("Persistent", -1)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, Builder builder) { _registered.push_back({std::move(name), std::move(builder)}); }

int SceneManager::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < _registered.size(); ++i)
    if (_registered[i].name == name) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  const int index = IndexOf(name);
  if (index < 0) {
    Log::Error("Scenes", "no scene named '" + std::string(name) + "' is registered");
    auto failed = std::make_shared<AsyncOperation>();
    failed->sceneName = std::string(name);
    failed->isDone = failed->failed = true;
    return failed;
  }
  return LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto operation = std::make_shared<AsyncOperation>();
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    Log::Error("Scenes", "no scene has build index " + std::to_string(buildIndex));
    operation->isDone = operation->failed = true;
    return operation;
  }
  operation->sceneName = _registered[static_cast<size_t>(buildIndex)].name;
  _pending.push_back(operation);
  return operation;
}

std::vector<Scene*> SceneManager::loadedScenes() const { return {_active.get(), _persistent.get()}; }

void SceneManager::DestroyAllEntities() {
  for (Scene* scene : loadedScenes())
    for (Entity* root : scene->rootEntities()) _world.Destroy(*root);
}

void SceneManager::CompletePendingLoads() {
  std::vector<std::shared_ptr<AsyncOperation>> pending;
  pending.swap(_pending);
  for (const auto& operation : pending) {
    const int index = IndexOf(operation->sceneName);
    Load(_registered[static_cast<size_t>(index)], index);
    operation->isDone = true;
  }
}

void SceneManager::Load(const Registered& scene, int buildIndex) {
  for (Entity* root : _active->rootEntities()) _world.DestroyNow(*root);
  _active = std::make_unique<Scene>(scene.name, buildIndex);
  _world.time().sceneLoadTime = _world.time().time;
  Log::Info("Scenes", "loading scene '" + scene.name + "'");
  BuildBatch batch;
  scene.builder(*_active);
}

} // namespace vb
