#include "game/match/ScoreBox.h"

#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TransitionAnimator.h"

void ScoreBox::Hide() { entity().SetActive(false); }

void ScoreBox::ShowScore(int amt) {
  entity().SetActive(true);
  StartSequence(Do_ShowScore(amt));
}

void ScoreBox::SetColor(const vb::Color& c) {
  for (const vb::Ref<vb::Entity>& marker : _scoreIndicators)
    if (marker)
      if (vb::Image* image = marker->GetComponent<vb::Image>()) image->SetColor(c);
  if (vb::Label* title = _title.get()) title->SetColor(c);
}

vb::Sequence ScoreBox::Do_ShowScore(int amt) {
  for (int i = 0; i < static_cast<int>(_scoreIndicators.size()); ++i) {
    vb::Entity* marker = _scoreIndicators[i].get();
    if (!marker) continue;
    marker->SetActive(i < amt);
    if (i + 1 == amt) vb::TransitionAnimator::TransitionIn(*marker);
  }
  vb::TransitionAnimator::TransitionIn(entity());
  co_await vb::WaitSeconds(_showTime);
  vb::Ref<ScoreBox> self(this);
  vb::TransitionAnimator::TransitionOut(entity(), [self] {
    if (self) self->Hide();
  });
}
