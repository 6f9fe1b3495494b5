#include "content/Scenes.h"

#include "engine/core/SceneManager.h"

void RegisterScenes(vb::SceneManager& scenes) {
  scenes.Register("Boot", [](vb::Scene&) {});
  scenes.Register("Game", [](vb::Scene&) {});
}
