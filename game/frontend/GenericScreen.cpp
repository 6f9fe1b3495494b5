#include "game/frontend/GenericScreen.h"

#include "engine/core/Entity.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/TransitionAnimator.h"
#include "game/audio/SoundManager.h"
#include "game/shell/Game.h"

namespace Tovi {

void GenericScreen::Show(bool show) {
  if (SoundManager* sound = Game::sound()) sound->PlayClick();
  vb::TransitionAnimator* animator = GetComponent<vb::TransitionAnimator>();
  if (show && animator && animator->isHidden()) entity().SetActive(false); // reactivation undoes a closing transition
  if (show || !_useTransitionForClose)
    entity().SetActive(show);
  else
    vb::TransitionAnimator::TransitionOut(entity());
  if (vb::TouchControls* touch = _touchManagerToDisable.get()) touch->SetEnabled(!show);
}

bool GenericScreen::isShown() const {
  if (!entity().activeInHierarchy()) return false;
  const vb::TransitionAnimator* animator = GetComponent<vb::TransitionAnimator>();
  return !animator || animator->visibility() > 0 || animator->isPlaying();
}

} // namespace Tovi
