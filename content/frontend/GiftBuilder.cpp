#include "content/frontend/GiftBuilder.h"

#include "content/UiBuilder.h"
#include "content/frontend/LadderIcons.h"
#include "content/frontend/MenuBuilder.h"
#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/tournament/DailyGift.h"
#include "game/tournament/GiftButton.h"

namespace GiftBuilder {
namespace {

const vb::Color FACE{0.1f, 0.13f, 0.3f, 0.92f};
const vb::Color GOLD{1, 0.82f, 0.25f, 1};
const vb::Color LOCKED_ICON{0.62f, 0.68f, 0.85f, 1};
const vb::Color TRACK{0.03f, 0.04f, 0.1f, 0.9f};

UiBuilder::Placement At(vb::Vec2 position, vb::Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, position, size}; }

} // namespace

Tovi::GiftButton& Build(const MenuBuilder::FrontEnd& frontEnd) {
  vb::Entity::Create("Daily Gift").AddComponent<Tovi::DailyGift>();

  vb::Button& button = UiBuilder::Button(frontEnd.giftSlot, "Gift Button", At({0, 0}, {210, 230}), FACE);
  vb::Image& face = *button.entity().GetComponent<vb::Image>();
  face.SetSprite(LadderIcons::Pill());
  Tovi::GiftButton& gift = button.entity().AddComponent<Tovi::GiftButton>();

  // Ready: a gold halo behind a gold box. Locked: the same box in cool grey.
  vb::Image& halo = UiBuilder::Panel(button.entity(), "Ready Halo", At({0, 34}, {190, 190}), {1, 0.9f, 0.4f, 0.8f}, LadderIcons::Halo());
  vb::Image& readyBox = UiBuilder::Panel(button.entity(), "Ready Box", At({0, 34}, {130, 130}), GOLD, LadderIcons::GiftBox());
  vb::Image& lockedBox = UiBuilder::Panel(button.entity(), "Locked Box", At({0, 34}, {120, 120}), LOCKED_ICON, LadderIcons::GiftBox());
  gift._unlockedObjs = {halo.entity(), readyBox.entity()};
  gift._lockedObjs = {lockedBox.entity()};
  for (vb::Image* picture : {&halo, &readyBox, &lockedBox}) picture->SetRaycastTarget(false);

  vb::Image& track = UiBuilder::Panel(button.entity(), "Wait Bar", At({0, -48}, {160, 16}), TRACK, LadderIcons::Pill());
  vb::Image& fill = UiBuilder::Panel(track.entity(), "Fill", {{0, 0}, {1, 1}, {0, 0}, {0, 0}}, GOLD, LadderIcons::Pill());
  fill.SetFillMethod(vb::FillMethod::Horizontal);
  fill.SetFillAmount(0);
  gift._statusImage = fill;
  for (vb::Image* picture : {&track, &fill}) picture->SetRaycastTarget(false);

  gift._timeText = UiBuilder::Text(button.entity(), "Time", At({0, -86}, {200, 60}), "", 34);
  gift._timeText->SetLineSpacing(0.85f);
  vb::Ref<Tovi::GiftButton> target = gift;
  button.onClick().AddListener([target] {
    if (Tovi::GiftButton* g = target.get()) g->OnPressed();
  });
  return gift;
}

} // namespace GiftBuilder
