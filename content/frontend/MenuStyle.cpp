#include "content/frontend/MenuStyle.h"

#include "content/MenuIcons.h"
#include "content/frontend/FocusRing.h"
#include "content/frontend/TextOutline.h"
#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/audio/SoundManager.h"
#include "game/frontend/UI.h"
#include "game/shell/Game.h"
#include "game/text/LocalText.h"

#include <algorithm>
#include <cmath>

namespace MenuStyle {
namespace {

Placement Shifted(float x, float y) { return {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {x, y}, .size = {0, 0}}; }

int Whole(float value) { return static_cast<int>(std::lround(value)); }

/// The outline ring: four diagonal copies read as a ring at these sizes and keep the scene's component
/// count (which every frame's searches walk) low.
constexpr float RING[4][2] = {{0.8f, 0.8f}, {-0.8f, 0.8f}, {0.8f, -0.8f}, {-0.8f, -0.8f}};

} // namespace

vb::Label& Text(vb::Entity& parent, const std::string& name, const Placement& place, const std::string& text, float size,
                const vb::Color& color, vb::TextAnchor alignment) {
  vb::Label& holder = UiBuilder::Text(parent, name, place, text, size, alignment, {1, 1, 1, 0});
  TextOutline& outline = holder.entity().AddComponent<TextOutline>();
  // Thick enough to read over grass and sky at phone sizes, thin enough to keep counters open.
  const float width = std::max(2.0f, size * 0.085f);
  for (const auto& dir : RING) {
    vb::Label& layer = UiBuilder::Text(holder.entity(), "Outline", Shifted(dir[0] * width, dir[1] * width - width * 0.5f), text,
                                       size, alignment, INK);
    outline._outline.push_back(layer);
  }
  // Two face copies a little apart make the regular font read bold.
  const float weight = std::max(1.0f, size * 0.03f);
  for (float dx : {-weight * 0.5f, weight * 0.5f})
    outline._face.push_back(UiBuilder::Text(holder.entity(), "Face", Shifted(dx, 0), text, size, alignment, color));
  outline.Sync();
  return holder;
}

vb::Label& KeyText(vb::Entity& parent, const std::string& name, const Placement& place, const std::string& key, float size,
                   const vb::Color& color, vb::TextAnchor alignment) {
  vb::Label& label = Text(parent, name, place, key, size, color, alignment);
  label.entity().AddComponent<Tovi::LocalText>().SetKey(key);
  return label;
}

vb::Label& OneLine(vb::Label& label, float size) {
  if (TextOutline* outline = label.GetComponent<TextOutline>()) {
    outline->_fitFontSize = size;
    outline->Sync(); // a key whose English text is the key itself never changes, so fit now
  }
  return label;
}

vb::Image& Card(vb::Entity& parent, const std::string& name, const Placement& place, float radius, const vb::Color& color) {
  vb::Image& rim = UiBuilder::Panel(parent, name, place, CARD_EDGE,
                                    MenuIcons::RoundedRect(Whole(place.size.x), Whole(place.size.y), Whole(radius), false));
  const Placement inner{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, 0}, .size = {-8, -8}};
  UiBuilder::Panel(rim.entity(), "Face", inner, color,
                   MenuIcons::RoundedRect(Whole(place.size.x - 8), Whole(place.size.y - 8), Whole(radius - 4), false))
      .SetRaycastTarget(false);
  return rim;
}

vb::Image& Icon(vb::Entity& parent, const std::string& name, const Placement& place, std::shared_ptr<const vb::Texture2D> picture,
                const vb::Color& color) {
  vb::Image& image = UiBuilder::Panel(parent, name, place, color, std::move(picture));
  image.SetRaycastTarget(false);
  return image;
}

namespace {

vb::Button& Clickable(vb::Button& button, std::function<void()> onClick, const Placement& place, float radius) {
  button.onClick().AddListener([onClick = std::move(onClick)] {
    if (SoundManager* sound = Tovi::Game::sound()) sound->PlayClick();
    if (onClick) onClick();
  });
  vb::ColorBlock colors = button.colors();
  colors.highlightedColor = {1, 1, 1, 1};
  colors.pressedColor = {0.75f, 0.75f, 0.8f, 1};
  colors.selectedColor = {1, 1, 1, 1};
  button.SetColors(colors);
  // The ring stands just outside the face, in gold, while the button has the focus.
  const Placement ringPlace{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, 0}, .size = {20, 20}};
  vb::Image& ring =
      Icon(button.entity(), "Focus Ring", ringPlace,
           MenuIcons::RoundedFrame(Whole(place.size.x + 20), Whole(place.size.y + 20), Whole(radius + 10), 10), GOLD);
  ring.entity().SetActive(false);
  button.SetShowsOwnFocus(true);
  FocusRing& focus = button.entity().AddComponent<FocusRing>();
  focus._control = button;
  focus._ring = ring.entity();
  return button;
}

} // namespace

vb::Button& BigButton(vb::Entity& parent, const std::string& name, const Placement& place, const vb::Color& face,
                      const std::string& key, float fontSize, std::function<void()> onClick,
                      std::shared_ptr<const vb::Texture2D> icon) {
  const float radius = std::min(place.size.y * 0.35f, 40.0f);
  vb::Button& button = UiBuilder::Button(parent, name, place, face);
  button.entity().GetComponent<vb::Image>()->SetSprite(
      MenuIcons::RoundedRect(Whole(place.size.x), Whole(place.size.y), Whole(radius)));
  const float iconSize = place.size.y * 0.62f;
  // Captions keep clear of the rounded ends, so a shrunk long word does not touch the edge.
  constexpr float MARGIN = 22;
  float textLeft = MARGIN;
  if (icon) {
    Icon(button.entity(), "Icon",
         {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {iconSize * 0.5f + 24, 4}, .size = {iconSize, iconSize}},
         std::move(icon));
    textLeft = iconSize + 38;
  }
  if (!key.empty()) {
    // Long translations shrink to one line.
    OneLine(KeyText(button.entity(), "Caption",
                    {.anchorMin = {0, 0},
                     .anchorMax = {1, 1},
                     .position = {(textLeft - MARGIN) * 0.5f, 4},
                     .size = {-textLeft - MARGIN, 0}},
                    key, fontSize),
            fontSize);
  }
  return Clickable(button, std::move(onClick), place, radius);
}

vb::Button& RoundButton(vb::Entity& parent, const std::string& name, const Placement& place, const vb::Color& face,
                        std::shared_ptr<const vb::Texture2D> icon, std::function<void()> onClick) {
  const float radius = place.size.y * 0.5f;
  vb::Button& button = UiBuilder::Button(parent, name, place, face);
  button.entity().GetComponent<vb::Image>()->SetSprite(
      MenuIcons::RoundedRect(Whole(place.size.x), Whole(place.size.y), Whole(radius)));
  if (icon)
    Icon(button.entity(), "Icon",
         {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, 3}, .size = {-place.size.x * 0.36f, -place.size.y * 0.36f}},
         std::move(icon));
  return Clickable(button, std::move(onClick), place, radius);
}

vb::Slider& Bar(vb::Entity& parent, const std::string& name, const Placement& place, const vb::Color& fill, bool base) {
  const int radius = Whole(place.size.y * 0.5f);
  vb::Image& track = UiBuilder::Panel(parent, name, place, {0.02f, 0.03f, 0.1f, 0.9f},
                                      MenuIcons::RoundedRect(Whole(place.size.x), Whole(place.size.y), radius, false));
  track.SetRaycastTarget(false);
  // With a base the fill starts as a pill twice its height, so the lowest value still reads as a short bar.
  const float baseWidth = base ? (place.size.y - 8) * 2 : 0;
  vb::Entity& area = vb::Entity::Create("Fill Area", &track.entity().transform());
  vb::RectTransform::On(area).Place({0, 0}, {1, 1}, {-baseWidth * 0.5f, 0}, {-8 - baseWidth, -8}, {0.5f, 0.5f});
  vb::Image& fillImage = UiBuilder::Panel(
      area, "Fill", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {baseWidth * 0.5f, 0}, .size = {baseWidth, 0}}, fill,
      MenuIcons::RoundedRect(Whole(place.size.x - 8), Whole(place.size.y - 8), radius - 4));
  fillImage.SetRaycastTarget(false);
  vb::Slider& slider = track.entity().AddComponent<vb::Slider>();
  slider.SetFillRect(&fillImage.rectTransform());
  // Shown, never operated: the focus passes it by and it keeps its colours.
  slider.SetInteractable(false);
  vb::ColorBlock colors = slider.colors();
  colors.disabledColor = vb::Color::white();
  slider.SetColors(colors);
  return slider;
}

std::function<void()> OnUi(void (Tovi::UI::*operation)()) {
  return [operation] {
    if (Tovi::UI* ui = Tovi::Game::ui()) (ui->*operation)();
  };
}

vb::Entity& Screen(vb::Entity& parent, const std::string& name) {
  vb::Entity& screen = vb::Entity::Create(name, &parent.transform());
  vb::RectTransform::On(screen).Place({0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f});
  return screen;
}

} // namespace MenuStyle
