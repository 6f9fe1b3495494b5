#include "content/frontend/MenuBuilder.h"

#include "content/UiBuilder.h"
#include "engine/core/Entity.h"
#include "game/frontend/UI.h"

namespace MenuBuilder {

FrontEnd Build(vb::Entity& canvas, SoundManager&) {
  vb::Entity& menu = vb::Entity::Create("Main Menu", &canvas.transform());
  vb::Entity& ladder = vb::Entity::Create("Ladder Slot", &menu.transform());
  vb::Entity& gift = vb::Entity::Create("Gift Slot", &menu.transform());
  vb::Entity& hud = vb::Entity::Create("Gameplay HUD", &canvas.transform());
  Tovi::UI& ui = vb::Entity::Create("UI").AddComponent<Tovi::UI>();
  ui._mainMenu = menu;
  ui._gameplayHud = hud;
  return {ui, menu, ladder, gift, hud};
}

} // namespace MenuBuilder
