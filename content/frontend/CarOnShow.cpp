#include "content/frontend/CarOnShow.h"

#include "engine/ui/Label.h"
#include "game/cars/Car.h"
#include "game/frontend/UI.h"
#include "game/shell/Game.h"

void CarOnShow::LateUpdate() {
  const Tovi::UI* ui = Tovi::Game::ui();
  if (!ui || !_label || ui->_currentCarIdx == _shownIdx) return;
  _shownIdx = ui->_currentCarIdx;
  const Tovi::Car* car = ui->CarAt(_shownIdx);
  _label->SetText(car ? car->localizedName() : "");
}
