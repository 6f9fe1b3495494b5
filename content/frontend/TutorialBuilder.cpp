#include "content/frontend/TutorialBuilder.h"

#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "game/frontend/BigTutorial.h"

namespace TutorialBuilder {

Tovi::BigTutorial& Build(vb::Entity& canvas, vb::Camera* mainCam) {
  vb::Entity& holder = vb::Entity::Create("Big Tutorial", &canvas.transform());
  Tovi::BigTutorial& tutorial = holder.AddComponent<Tovi::BigTutorial>();
  tutorial._mainCam = mainCam;
  holder.SetActive(false);
  return tutorial;
}

} // namespace TutorialBuilder
