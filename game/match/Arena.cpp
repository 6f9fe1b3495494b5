/*
 * Turns a count of matches played into a look for the arena and applies it. SetupArenaForLevel
 * asks PickLook for an index, checks it against the list of looks and hands the look to
 * SetupArena. SetupArena writes into shared materials and existing entities, so one call changes
 * every object that uses them.
 */
#include "game/match/Arena.h"

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/shell/DebugLog.h"

#include <string>

int Arena::PickLook(int level) const {
  const int n = static_cast<int>(_arenaIdxByLevel.size());
  if (n == 0) return -1;
  // With four entries, levels 0 to 3 read the table in order and level 4 goes to the random draw
  // below.
  if (level >= 0 && level < n) return _arenaIdxByLevel[level % n];
  return _arenaIdxByLevel[vb::Random::Range(0, n)];
}

void Arena::SetupArenaForLevel(int level) {
  const int n = static_cast<int>(_arenaIdxByLevel.size());
  if (level >= 0 && level < n)
    DebugLog::Message("Choosing Arena - Level: " + std::to_string(level) + "picked " + std::to_string(level % n));
  else
    DebugLog::Message("Chooseing Random Arena - Level: " + std::to_string(level));
  // Called once and kept, because beyond the table a second call would draw another look.
  const int look = PickLook(level);
  // The content guarantees a valid table; a broken one leaves the current look rather than crash.
  if (look < 0 || look >= static_cast<int>(_arenaSettings.size())) {
    DebugLog::Error("Arena look table has no valid entry for level " + std::to_string(level));
    return;
  }
  SetupArena(_arenaSettings[look]);
}

void Arena::SetupArena(const ArenaSettings& settings) {
  if (settings.groundMaterial) {
    if (vb::Renderer* ground = _groundRenderer.get()) ground->SetSharedMaterial(settings.groundMaterial);
    _groundMaterial = settings.groundMaterial;
    _groundMaterial->SetColor(settings.groundColor);
  }
  if (_boardsMaterial) _boardsMaterial->SetColor(settings.boardColor);
  if (_boosterMaterial) {
    _boosterMaterial->SetColor(settings.boosterColor);
    _boosterMaterial->SetColor("_TintColor", {settings.boosterColor.r, settings.boosterColor.g, settings.boosterColor.b, 0.25f});
  }
  // Walks the decorations of all looks, so those left on by the previous look are switched off.
  // One listed by several looks gets the same state each time.
  for (const ArenaSettings& look : _arenaSettings)
    for (const vb::Ref<vb::Entity>& decoration : look.decorations)
      if (vb::Entity* entity = decoration.get()) {
        bool shown = false;
        for (const vb::Ref<vb::Entity>& wanted : settings.decorations) shown = shown || wanted == entity;
        entity->SetActive(shown);
      }
}
