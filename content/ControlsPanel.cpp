#include "content/ControlsPanel.h"

#include "content/UiBuilder.h"
#include "content/frontend/LadderIcons.h"
#include "content/frontend/MenuStyle.h"
#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/input/InputBindings.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/frontend/BindingCapture.h"
#include "game/shell/BindingPrefs.h"
#include "game/text/LocalText.h"

#include <memory>
#include <string>
#include <vector>

namespace ControlsPanel {
namespace {

using vb::InputAction;

constexpr InputAction ACTIONS[] = {InputAction::Up,    InputAction::Down,    InputAction::Left,
                                   InputAction::Right, InputAction::BallCam, InputAction::Pause};
constexpr float SLOT_X[] = {-40, 220, 460};
constexpr float ROW_TOP = -170, ROW_STEP = 78;

/// One slot's button and the label that shows its key cap.
struct Slot {
  InputAction action;
  int slot;
  vb::Ref<vb::Label> caption;
};

std::string CapOf(const Slot& s) {
  const vb::InputBindings& b = vb::InputBindings::current();
  if (s.slot == Tovi::BindingCapture::PAD_SLOT) return vb::InputBindings::PadButtonName(b.padButton(s.action));
  return vb::InputBindings::KeyName(b.key(s.action, s.slot));
}

void ShowDisplayMode(const vb::Ref<vb::Label>& caption) {
  if (Tovi::LocalText* text = caption ? caption->entity().GetComponent<Tovi::LocalText>() : nullptr) {
    text->SetKey(vb::Screen::fullscreen() ? "DISPLAY_FULLSCREEN" : "DISPLAY_WINDOW");
    text->PopulateText();
  }
}

} // namespace

vb::Entity& Build(vb::Entity& parent) {
  vb::Entity& root = UiBuilder::Panel(parent, "Controls", {.anchorMin = {0, 0}, .anchorMax = {1, 1}}, MenuStyle::DIM).entity();
  vb::Entity& card =
      MenuStyle::Card(root, "Card", {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .size = {1240, 860}}, 44).entity();
  const auto top = [](float x, float y, float w, float h) {
    return UiBuilder::Placement{
        .anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {x, y}, .size = {w, h}, .pivot = {0.5f, 1}};
  };
  MenuStyle::KeyText(card, "Title", top(0, -30, 900, 80), "CONTROLS", 56, MenuStyle::GOLD);
  MenuStyle::KeyText(card, "Pad Heading", top(SLOT_X[2], -110, 220, 44), "BIND_PAD", 30, MenuStyle::SOFT);
  vb::Label& message = MenuStyle::Text(card, "Message", top(0, -650, 1100, 50), "", 32, MenuStyle::GOLD);
  Tovi::BindingCapture& capture = root.AddComponent<Tovi::BindingCapture>();
  capture._message = message;

  auto slots = std::make_shared<std::vector<Slot>>();
  vb::Ref<Tovi::BindingCapture> listener = capture;
  for (size_t row = 0; row < std::size(ACTIONS); ++row) {
    const InputAction action = ACTIONS[row];
    const float y = ROW_TOP - ROW_STEP * static_cast<float>(row);
    const std::string name(vb::InputBindings::ActionName(action));
    MenuStyle::KeyText(card, "Action " + name, top(-400, y, 360, 64), "BIND_" + name, 34);
    for (int slot = 0; slot <= Tovi::BindingCapture::PAD_SLOT; ++slot) {
      vb::Button& button = MenuStyle::BigButton(card, "Bind " + name + " " + std::to_string(slot), top(SLOT_X[slot], y, 230, 64),
                                                MenuStyle::BLUE, "", 30, [listener, action, slot] {
                                                  if (listener) listener->Listen(action, slot);
                                                });
      vb::Label& caption = MenuStyle::Text(button.entity(), "Key", {.anchorMin = {0, 0}, .anchorMax = {1, 1}}, "", 30);
      slots->push_back({action, slot, caption});
    }
  }
  const auto refresh = [slots] {
    for (const Slot& s : *slots)
      if (s.caption) s.caption->SetLiteralText(CapOf(s));
  };
  refresh();
  capture._onChanged = refresh;

  MenuStyle::BigButton(card, "Default Keys",
                       {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {-260, 80}, .size = {460, 100}},
                       MenuStyle::RED, "BIND_DEFAULTS", 36, [refresh] {
                         Tovi::BindingPrefs::ResetToDefaults();
                         refresh();
                       });
  auto display = std::make_shared<vb::Ref<vb::Label>>();
  vb::Button& mode = MenuStyle::BigButton(
      card, "Display Mode", {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {260, 80}, .size = {460, 100}},
      MenuStyle::BLUE, vb::Screen::fullscreen() ? "DISPLAY_FULLSCREEN" : "DISPLAY_WINDOW", 36, [display] {
        if (!vb::Screen::RequestFullscreen(!vb::Screen::fullscreen())) return;
        vb::Prefs::SetInt("FULLSCREEN", vb::Screen::fullscreen() ? 1 : 0);
        vb::Prefs::Save();
        ShowDisplayMode(*display);
      });
  *display = mode.entity().GetComponentInChildren<vb::Label>();
  vb::Ref<vb::Entity> self = root;
  MenuStyle::RoundButton(
      card, "Close",
      {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-14, -14}, .size = {100, 100}, .pivot = {0.5f, 0.5f}},
      MenuStyle::RED, LadderIcons::Cross(), [self, listener] {
        if (listener) listener->StopListening();
        if (self) self->SetActive(false);
      });
  root.SetActive(false);
  return root;
}

} // namespace ControlsPanel
