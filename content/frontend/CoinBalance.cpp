#include "content/frontend/CoinBalance.h"

#include "engine/ui/Label.h"
#include "game/frontend/UI.h"
#include "game/shell/Game.h"
#include "game/tournament/Tournament.h"

#include <string>

void CoinBalance::LateUpdate() {
  const Tovi::UI* ui = Tovi::Game::ui();
  const Tovi::Tournament* ladder = ui ? ui->_tournament.get() : nullptr;
  if (!ladder || !_label || ladder->numUserCoins() == _shown) return;
  _shown = ladder->numUserCoins();
  _label->SetText(std::to_string(_shown));
}
