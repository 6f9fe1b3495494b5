#include "game/shell/OnlyInDebug.h"

#include "engine/core/Entity.h"

void OnlyInDebug::Awake() {
  if (!_showInBuild) entity().SetActive(false);
}
