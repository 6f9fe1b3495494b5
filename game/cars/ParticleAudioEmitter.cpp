#include "game/cars/ParticleAudioEmitter.h"

#include "engine/core/Entity.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/SoundManager.h"
#include "game/shell/Game.h"

void ParticleAudioEmitter::OnEnable() {
  if (!ps) ps = entity().GetComponentInChildren<vb::ParticleSystem>();
  if (ps) StartSequence(DoSoundEmitting());
}

vb::Sequence ParticleAudioEmitter::DoSoundEmitting() {
  while (enabled()) {
    while (ps && ps->particleCount() == 0) co_await vb::NextFrame{};
    if (!ps) co_return;
    if (SoundManager* sound = Tovi::Game::sound()) sound->PlayRandomSfxClip(_sfx, SoundManager::random().Range(0.8f, 1.0f), 1);
    while (ps && ps->particleCount() > 0) co_await vb::NextFrame{};
  }
}
