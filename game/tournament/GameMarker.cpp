#include "game/tournament/GameMarker.h"

#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TransitionAnimator.h"
#include "game/shell/EntityExtension.h"

void GameMarker::MakeCurrent() {
  if (vb::Entity* highlight = _transitionObj.get()) vb::TransitionAnimator::TransitionIn(*highlight);
}

void GameMarker::MakeNotCurrent() {
  if (vb::Entity* highlight = _transitionObj.get()) vb::TransitionAnimator::TransitionOut(*highlight);
}

void GameMarker::ShowWin() { ShowOnly(_win, _winColor); }

void GameMarker::ShowLoss() { ShowOnly(_loss, _lossColor); }

void GameMarker::ShowTrophy() { ShowOnly(_trophy, _trophyColor); }

void GameMarker::ShowPending() {
  if (_isTrophy)
    ShowTrophy();
  else
    ShowOnly(_pending, _pendingColor);
}

void GameMarker::SetPosition(float xPos) {
  if (!_rectTransform) _rectTransform = entity().GetComponent<vb::RectTransform>();
  if (vb::RectTransform* rect = _rectTransform.get()) rect->SetAnchoredPosition({xPos, 0});
}

void GameMarker::ShowOnly(const vb::Ref<vb::Entity>& icon, const vb::Color& ringColor) {
  if (vb::Image* ring = _outline.get()) ring->SetColor(ringColor);
  for (const vb::Ref<vb::Entity>* each : {&_trophy, &_win, &_loss, &_pending}) EntityExtension::SetShown(*each, each == &icon);
}
