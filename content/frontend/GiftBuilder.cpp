#include "content/frontend/GiftBuilder.h"

#include "content/UiBuilder.h"
#include "content/frontend/LadderIcons.h"
#include "content/frontend/MenuBuilder.h"
#include "content/frontend/MenuStyle.h"
#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/tournament/DailyGift.h"
#include "game/tournament/GiftButton.h"

#include <memory>

namespace GiftBuilder {
namespace {

const vb::Color LOCKED_ICON{0.62f, 0.68f, 0.85f, 1};

UiBuilder::Placement At(vb::Vec2 position, vb::Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, position, size}; }

} // namespace

Tovi::GiftButton& Build(const MenuBuilder::FrontEnd& frontEnd) {
  vb::Entity::Create("Daily Gift").AddComponent<Tovi::DailyGift>();

  // The press reaches the gift button made just after the button itself.
  auto target = std::make_shared<vb::Ref<Tovi::GiftButton>>();
  vb::Button& button =
      MenuStyle::BigButton(frontEnd.giftSlot, "Gift Button", At({0, 0}, {220, 250}), MenuStyle::PURPLE, "", 0, [target] {
        if (Tovi::GiftButton* g = target->get()) g->OnPressed();
      });
  Tovi::GiftButton& gift = button.entity().AddComponent<Tovi::GiftButton>();
  *target = gift;

  // Ready: a gold box in a halo. Locked: the same box in cool grey.
  vb::Image& halo =
      MenuStyle::Icon(button.entity(), "Ready Halo", At({0, 52}, {190, 190}), LadderIcons::Halo(), {1, 0.92f, 0.5f, 0.9f});
  vb::Image& readyBox =
      MenuStyle::Icon(button.entity(), "Ready Box", At({0, 52}, {128, 128}), LadderIcons::GiftBox(), MenuStyle::GOLD);
  vb::Image& lockedBox =
      MenuStyle::Icon(button.entity(), "Locked Box", At({0, 52}, {118, 118}), LadderIcons::GiftBox(), LOCKED_ICON);
  gift._unlockedObjs = {halo.entity(), readyBox.entity()};
  gift._lockedObjs = {lockedBox.entity()};

  vb::Slider& wait = MenuStyle::Bar(button.entity(), "Wait Bar", At({0, -28}, {168, 18}), MenuStyle::GOLD);
  vb::Image& fill = *wait.fillRect()->entity().GetComponent<vb::Image>();
  fill.SetFillMethod(vb::FillMethod::Horizontal);
  wait.SetValue(1); // the slider keeps its fill whole; the image's fill amount shows the wait
  fill.SetFillAmount(0);
  gift._statusImage = fill;

  gift._timeText = MenuStyle::Text(button.entity(), "Time", At({0, -78}, {210, 68}), "", 32);
  gift._timeText->SetLineSpacing(0.85f);
  return gift;
}

} // namespace GiftBuilder
