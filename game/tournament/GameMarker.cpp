#include "game/tournament/GameMarker.h"

void GameMarker::MakeCurrent() {}
void GameMarker::MakeNotCurrent() {}
void GameMarker::ShowWin() {}
void GameMarker::ShowLoss() {}
void GameMarker::ShowTrophy() {}
void GameMarker::ShowPending() {}
void GameMarker::SetPosition(float xPos) {}
