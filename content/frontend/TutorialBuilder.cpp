#include "content/frontend/TutorialBuilder.h"

#include "content/MenuIcons.h"
#include "content/frontend/MenuStyle.h"
#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/frontend/BigTutorial.h"
#include "game/shell/Game.h"
#include "game/text/DevicePrompt.h"

#include <string>

namespace TutorialBuilder {
namespace {

using MenuStyle::Placement;

constexpr float BUTTON_SIZE = 280;
// Lit buttons turn the blue of the menus' buttons, so "pressed" reads at a glance.
const vb::Color PRESSED{0.25f, 0.62f, 1.0f, 1};

/// One of the two round steering buttons, white while up, with its arrow and the finger pressing it.
vb::Image& SteerButton(vb::Entity& overlay, const std::string& name, bool left, vb::Ref<vb::Entity>& finger) {
  const float x = left ? BUTTON_SIZE * 0.5f + 90 : -(BUTTON_SIZE * 0.5f + 90);
  const Placement place{
      {left ? 0.0f : 1.0f, 0}, {left ? 0.0f : 1.0f, 0}, {x, BUTTON_SIZE * 0.5f + 70}, {BUTTON_SIZE, BUTTON_SIZE}};
  vb::Image& button = MenuStyle::Icon(overlay, name, place, MenuIcons::Disc());
  MenuStyle::Icon(button.entity(), name + " Arrow",
                  {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .position = {0, 0}, .size = {140, 140}},
                  MenuIcons::Chevron(left), MenuStyle::INK);
  // A fingertip pressing the lower half of the button: a dark-rimmed pad with a nail, in a soft halo.
  vb::Entity& tip =
      MenuStyle::Icon(button.entity(), name + " Finger",
                      {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .position = {36, -56}, .size = {190, 190}},
                      MenuIcons::Glow(), {1, 1, 1, 0.9f})
          .entity();
  MenuStyle::Icon(tip, name + " Finger Rim",
                  {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .position = {0, 0}, .size = {104, 120}},
                  MenuIcons::Disc(), MenuStyle::INK);
  MenuStyle::Icon(tip, name + " Fingertip",
                  {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .position = {0, 0}, .size = {90, 106}},
                  MenuIcons::Disc(), {1.0f, 0.84f, 0.7f, 1});
  MenuStyle::Icon(tip, name + " Nail",
                  {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .position = {0, 22}, .size = {46, 40}},
                  MenuIcons::Disc(), {1.0f, 0.95f, 0.92f, 1});
  tip.SetActive(false);
  finger = &tip;
  return button;
}

} // namespace

Tovi::BigTutorial& Build(vb::Entity& canvas) {
  vb::Entity& overlay = MenuStyle::Screen(canvas, "Big Tutorial");
  Tovi::BigTutorial& tutorial = overlay.AddComponent<Tovi::BigTutorial>();
  tutorial._pressedColor = PRESSED;

  MenuStyle::Card(
      overlay, "Tutorial Card",
      {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -36}, .size = {1180, 290}, .pivot = {0.5f, 1}});
  const char* lines[] = {"TUTORIAL_RIGHT", "TUTORIAL_LEFT", "TUTORIAL_BOOST"};
  for (int k = 0; k < 3; ++k)
    MenuStyle::KeyText(overlay, lines[k],
                       {.anchorMin = {0.5f, 1},
                        .anchorMax = {0.5f, 1},
                        .position = {0, -66 - 80.0f * static_cast<float>(k)},
                        .size = {1120, 76},
                        .pivot = {0.5f, 1}},
                       lines[k], 54, k == 2 ? MenuStyle::GOLD : vb::Color::white())
        .entity()
        .AddComponent<Tovi::DevicePrompt>()
        ._key = lines[k];

  tutorial._leftBtn = SteerButton(overlay, "Tutorial Left", true, tutorial._leftFinger);
  tutorial._rightBtn = SteerButton(overlay, "Tutorial Right", false, tutorial._rightFinger);
  const vb::Ref<Tovi::BigTutorial> handle = tutorial;
  tutorial._doneBtn =
      &MenuStyle::BigButton(overlay, "Tutorial Done",
                            {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, 150}, .size = {420, 150}},
                            MenuStyle::GREEN, "OK", 72,
                            [handle] {
                              if (SoundManager* sound = Tovi::Game::sound()) sound->PlayClick();
                              if (Tovi::BigTutorial* shown = handle.get()) shown->Hide();
                            })
           .entity();
  overlay.SetActive(false);
  return tutorial;
}

} // namespace TutorialBuilder
