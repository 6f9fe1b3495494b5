#include "game/match/Message.h"

#include "engine/core/Entity.h"
#include "engine/ui/ClipAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Tovi {

void Message::ShowMessage(const std::string& msg, const vb::Color& tintColor) {
  if (vb::Label* label = _text.get()) label->SetText(msg);
  // A message replacing one still showing starts its animations over, so it gets its whole time on screen.
  if (entity().activeSelf())
    for (vb::ClipAnimation* clip : entity().GetComponentsInChildren<vb::ClipAnimation>()) clip->Play();
  entity().SetActive(true);
  for (const vb::Ref<vb::Image>& image : _imagesToTint)
    if (image) image->SetColor(tintColor);
  if (vb::Label* label = _text.get()) label->SetColor(tintColor);
}

void Message::OnMessageComplete() { entity().SetActive(false); }

} // namespace Tovi
