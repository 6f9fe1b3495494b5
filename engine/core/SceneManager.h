#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

class Scene;
class World;

/// Progress of a scene load started with `LoadSceneAsync`.
struct AsyncOperation {
  std::string sceneName;
  bool isDone = false;
  bool failed = false; ///< the scene was not registered; isDone is set at once
};

/// Scenes registered by name (their build index is the order of registration) and their loading.
/// A load replaces the active scene at the end of the frame; entities marked to survive stay.
class SceneManager {
public:
  /// Fills a freshly made scene with its entities.
  using Builder = std::function<void(Scene&)>;

  explicit SceneManager(World& world);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  /// Adds a scene under the next build index.
  void Register(std::string name, Builder builder);
  /// Number of registered scenes.
  int sceneCount() const { return static_cast<int>(_registered.size()); }
  /// Build index of a registered scene, or -1.
  int IndexOf(std::string_view name) const;

  /// Starts replacing the active scene; the load completes at the end of this frame.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  /// The scene new entities go into.
  Scene& activeScene() const { return *_active; }
  /// The scene of the entities that survive loads.
  Scene& persistentScene() const { return *_persistent; }
  /// Both loaded scenes, active first.
  std::vector<Scene*> loadedScenes() const;
  /// Destroys every entity of the loaded scenes, the surviving ones included.
  void DestroyAllEntities();

  /// Completes the pending loads (the frame loop's last phase).
  void CompletePendingLoads();

private:
  struct Registered {
    std::string name;
    Builder builder;
  };
  void Load(const Registered& scene, int buildIndex);

  World& _world;
  std::vector<Registered> _registered;
  std::vector<std::shared_ptr<AsyncOperation>> _pending;
  std::unique_ptr<Scene> _active;
  std::unique_ptr<Scene> _persistent;
};

} // namespace vb
