#include "content/MenuMusic.h"

#include "game/audio/SoundManager.h"
#include "game/shell/Game.h"

void MenuMusic::Start() {
  if (SoundManager* sound = Tovi::Game::sound()) sound->PlayFeMusic();
}
