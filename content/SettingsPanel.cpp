#include "content/SettingsPanel.h"

#include "content/ControlsPanel.h"
#include "content/MenuIcons.h"
#include "content/UiBuilder.h"
#include "content/frontend/LadderIcons.h"
#include "content/frontend/MenuStyle.h"
#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/audio/SoundManager.h"
#include "game/frontend/UI.h"
#include "game/match/Gameplay_Driving.h"
#include "game/match/InstantReplay.h"
#include "game/match/SplitScreen.h"
#include "game/shell/Game.h"
#include "game/shell/GraphicsSetting.h"
#include "game/text/LanguageSelectBtn.h"
#include "game/text/LocalText.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace SettingsPanel {
namespace {

using UiBuilder::Placement;

const vb::Color FACE = MenuStyle::BLUE;
// The language in use: a gold face with dark text and a check, which no other button wears.
const vb::Color CURRENT_FACE{1.0f, 0.82f, 0.25f, 1};
const vb::Color CURRENT_TEXT{0.06f, 0.09f, 0.20f, 1};

struct LanguageButton {
  Tovi::Lang lang;
  const char* name; ///< the language's own name, the same in every language
};

const LanguageButton LANGUAGES[] = {
    {Tovi::Lang::EN, "English"},  {Tovi::Lang::GE, "Deutsch"},   {Tovi::Lang::FR, "Français"}, {Tovi::Lang::SP, "Español"},
    {Tovi::Lang::IT, "Italiano"}, {Tovi::Lang::PO, "Português"}, {Tovi::Lang::TU, "Türkçe"},
};

void Heading(vb::Entity& panel, const std::string& key, float x, float y) {
  MenuStyle::KeyText(panel, key,
                     {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {x, y}, .size = {460, 64}, .pivot = {0.5f, 1}},
                     key, 46, MenuStyle::GOLD);
}

void Click() {
  if (SoundManager* sound = Tovi::Game::sound()) sound->PlayClick();
}

/// A round switch with an "on" and an "off" icon; returns the two icon entities.
std::pair<vb::Entity*, vb::Entity*> Switch(vb::Entity& panel, const std::string& name, float x, float y,
                                           const std::function<void()>& toggle, std::shared_ptr<const vb::Texture2D> onIcon,
                                           std::shared_ptr<const vb::Texture2D> offIcon, const std::string& captionKey) {
  vb::Button& button = UiBuilder::Button(
      panel, name, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {x, y}, .size = {150, 150}, .pivot = {0.5f, 1}},
      FACE);
  button.entity().GetComponent<vb::Image>()->SetSprite(MenuIcons::Disc());
  button.onClick().AddListener([toggle] {
    toggle();
    Click();
  });
  const Placement iconPlace{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, 0}, .size = {-40, -40}};
  vb::Entity& on = UiBuilder::Panel(button.entity(), name + " On", iconPlace, vb::Color::white(), std::move(onIcon)).entity();
  vb::Entity& off =
      UiBuilder::Panel(button.entity(), name + " Off", iconPlace, {1, 0.75f, 0.75f, 1}, std::move(offIcon)).entity();
  on.GetComponent<vb::Image>()->SetRaycastTarget(false);
  off.GetComponent<vb::Image>()->SetRaycastTarget(false);
  MenuStyle::KeyText(
      panel, captionKey,
      {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {x, y - 156}, .size = {240, 44}, .pivot = {0.5f, 1}},
      captionKey, 28);
  return {&on, &off};
}

void LanguageButtons(vb::Entity& panel, float centreX, float top) {
  constexpr float WIDTH = 230, HEIGHT = 78, GAP = 16;
  int index = 0;
  for (const LanguageButton& language : LANGUAGES) {
    const int column = index % 2, row = index / 2;
    const float x = centreX + (static_cast<float>(column) - 0.5f) * (WIDTH + GAP);
    const float y = top - static_cast<float>(row) * (HEIGHT + GAP);
    vb::Button& button = UiBuilder::Button(
        panel, std::string("Language ") + language.name,
        {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {x, y}, .size = {WIDTH, HEIGHT}, .pivot = {0.5f, 1}}, FACE);
    button.entity().GetComponent<vb::Image>()->SetSprite(
        MenuIcons::RoundedRect(static_cast<int>(WIDTH), static_cast<int>(HEIGHT), 28));
    button.onClick().AddListener(Click);
    Tovi::LanguageSelectBtn& select = button.entity().AddComponent<Tovi::LanguageSelectBtn>();
    select.SetLanguage(language.lang);
    const Placement fill{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, 0}, .size = {0, 0}};
    UiBuilder::Text(button.entity(), "Name", fill, language.name, 32).SetLiteralText(language.name);
    vb::Image& mark = UiBuilder::Panel(button.entity(), "Current", fill, CURRENT_FACE);
    mark.SetSprite(MenuIcons::RoundedRect(static_cast<int>(WIDTH), static_cast<int>(HEIGHT), 28));
    mark.SetRaycastTarget(false);
    UiBuilder::Text(mark.entity(), "Name", fill, "", 32, vb::TextAnchor::MiddleCenter, CURRENT_TEXT)
        .SetLiteralText(std::string("\u2713 ") + language.name);
    select._currentMark = mark.entity();
    ++index;
  }
}

void SoundSwitches(vb::Entity& panel, SoundManager& sound, float centreX) {
  auto [sfxOn, sfxOff] = Switch(
      panel, "Effects", centreX - 120, -130,
      [] {
        if (SoundManager* s = Tovi::Game::sound()) s->ToggleSfxOn();
      },
      MenuIcons::Speaker(false), MenuIcons::Speaker(true), "SOUND_FX");
  auto [musicOn, musicOff] = Switch(
      panel, "Music", centreX + 120, -130,
      [] {
        if (SoundManager* s = Tovi::Game::sound()) s->ToggleMusicOn();
      },
      MenuIcons::Note(false), MenuIcons::Note(true), "MUSIC");
  sound._sfxOnIconObj = *sfxOn;
  sound._sfxOffIconObj = *sfxOff;
  sound._musicOnIconObj = *musicOn;
  sound._musicOffIconObj = *musicOff;
}

/// Paints a choice button as the one in use or as one of the others.
void ShowChosen(vb::Image& face, vb::Label& text, bool chosen) {
  face.SetColor(chosen ? CURRENT_FACE : FACE);
  text.SetColor(chosen ? CURRENT_TEXT : vb::Color::white());
}

/// "Computer players": Classic or Smart, the one in use in gold; a press stores the choice.
void ComputerPlayersChoice(vb::Entity& panel, float centreX, float top) {
  constexpr float WIDTH = 230, HEIGHT = 78, GAP = 16;
  MenuStyle::KeyText(
      panel, "CPU_PLAYERS",
      {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {centreX, top}, .size = {480, 44}, .pivot = {0.5f, 1}},
      "CPU_PLAYERS", 30);
  struct Option {
    Tovi::eDriverKind kind;
    const char* key;
  };
  const Option options[] = {{Tovi::eDriverKind::Classic, "CPU_CLASSIC"}, {Tovi::eDriverKind::Smart, "CPU_SMART"}};
  auto shown = std::make_shared<std::vector<std::pair<vb::Ref<vb::Image>, vb::Ref<vb::Label>>>>();
  const Tovi::eDriverKind stored = Tovi::Gameplay_Driving::StoredComputerPlayers();
  for (size_t i = 0; i < std::size(options); ++i) {
    const float x = centreX + (static_cast<float>(i) - 0.5f) * (WIDTH + GAP);
    vb::Button& button = UiBuilder::Button(
        panel, std::string("Computer Players ") + options[i].key,
        {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {x, top - 52}, .size = {WIDTH, HEIGHT}, .pivot = {0.5f, 1}},
        FACE);
    vb::Image& face = *button.entity().GetComponent<vb::Image>();
    face.SetSprite(MenuIcons::RoundedRect(static_cast<int>(WIDTH), static_cast<int>(HEIGHT), 28));
    vb::Label& text =
        MenuStyle::KeyText(button.entity(), "Name",
                           {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, 0}, .size = {0, 0}}, options[i].key, 32);
    ShowChosen(face, text, options[i].kind == stored);
    shown->emplace_back(face, text);
    button.onClick().AddListener([shown, i, kind = options[i].kind] {
      Click();
      Tovi::Gameplay_Driving::StoreComputerPlayers(kind);
      for (size_t j = 0; j < shown->size(); ++j)
        if ((*shown)[j].first && (*shown)[j].second) ShowChosen(*(*shown)[j].first, *(*shown)[j].second, j == i);
    });
  }
}

/// "Replays": the caption and a button beside it that turns goal replays on or off, gold while they are on.
void ReplaysSwitch(vb::Entity& panel, float centreX, float top) {
  constexpr float WIDTH = 200, HEIGHT = 62, CAPTION_HEIGHT = 44;
  MenuStyle::KeyText(panel, "REPLAYS",
                     {.anchorMin = {0.5f, 1},
                      .anchorMax = {0.5f, 1},
                      .position = {centreX - 120, top - (HEIGHT - CAPTION_HEIGHT) / 2},
                      .size = {250, CAPTION_HEIGHT},
                      .pivot = {0.5f, 1}},
                     "REPLAYS", 28);
  vb::Button& button = UiBuilder::Button(panel, "Replays",
                                         {.anchorMin = {0.5f, 1},
                                          .anchorMax = {0.5f, 1},
                                          .position = {centreX + 120, top},
                                          .size = {WIDTH, HEIGHT},
                                          .pivot = {0.5f, 1}},
                                         FACE);
  vb::Image& face = *button.entity().GetComponent<vb::Image>();
  face.SetSprite(MenuIcons::RoundedRect(static_cast<int>(WIDTH), static_cast<int>(HEIGHT), 28));
  const auto key = [](bool on) { return on ? "REPLAYS_ON" : "REPLAYS_OFF"; };
  const bool stored = Tovi::InstantReplay::StoredOn();
  vb::Label& text = MenuStyle::KeyText(
      button.entity(), "Name", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, 0}, .size = {0, 0}}, key(stored), 30);
  ShowChosen(face, text, stored);
  button.onClick().AddListener([key, shownFace = vb::Ref<vb::Image>(face), shownText = vb::Ref<vb::Label>(text)] {
    Click();
    const bool on = !Tovi::InstantReplay::StoredOn();
    Tovi::InstantReplay::StoreOn(on);
    if (!shownFace || !shownText) return;
    ShowChosen(*shownFace, *shownText, on);
    if (Tovi::LocalText* caption = shownText->GetComponent<Tovi::LocalText>()) {
      caption->SetKey(key(on));
      caption->PopulateText();
    }
  });
}

/// A caption over a button that steps through a setting's choices; `step` moves it to the next choice and
/// returns that choice's language key, which the button then shows.
void SteppingChoice(vb::Entity& panel, const std::string& name, const char* captionKey, float centreX, float top,
                    const vb::Vec2& size, float fontSize, const char* shownKey, std::function<const char*()> step) {
  MenuStyle::KeyText(panel, captionKey, {{0.5f, 1}, {0.5f, 1}, {centreX, top}, {460, 44}, {0.5f, 1}}, captionKey, 28);
  auto button = std::make_shared<vb::Ref<vb::Entity>>(); // known once built
  const auto press = [button, step = std::move(step)] {
    const char* key = step();
    if (Tovi::LocalText* caption = *button ? (*button)->GetComponentInChildren<Tovi::LocalText>() : nullptr) {
      caption->SetKey(key);
      caption->PopulateText();
    }
  };
  *button = MenuStyle::BigButton(panel, name, {{0.5f, 1}, {0.5f, 1}, {centreX, top - 48}, size, {0.5f, 1}}, FACE, shownKey,
                                 fontSize, press)
                .entity();
}

/// The graphics quality: Auto, Low, Medium and High in turn.
void GraphicsButton(vb::Entity& panel, float centreX) {
  SteppingChoice(panel, "Graphics", "GRAPHICS", centreX, -352, {400, 96}, 40,
                 Tovi::GraphicsSetting::TextKey(Tovi::GraphicsSetting::Stored()), [] {
                   const Tovi::GraphicsChoice next = Tovi::GraphicsSetting::Next(Tovi::GraphicsSetting::Stored());
                   Tovi::GraphicsSetting::Choose(next);
                   return Tovi::GraphicsSetting::TextKey(next);
                 });
}

/// The split screen for two players: off, side by side or stacked in turn.
void SplitScreenButton(vb::Entity& panel, float centreX) {
  SteppingChoice(panel, "Split Screen", "SPLIT_SCREEN", centreX, -652, {400, 62}, 32,
                 Tovi::SplitScreen::TextKey(Tovi::SplitScreen::Stored()), [] {
                   const Tovi::eSplitScreen next = Tovi::SplitScreen::Next(Tovi::SplitScreen::Stored());
                   Tovi::SplitScreen::Store(next);
                   return Tovi::SplitScreen::TextKey(next);
                 });
}

/// A caption and a slider from 0 to 100 that sets a volume as it moves (keys and pad step it by 10).
void VolumeSlider(vb::Entity& panel, const std::string& name, const std::string& key, float x, float y, float volume,
                  void (SoundManager::*set)(float)) {
  MenuStyle::KeyText(panel, key,
                     {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {x, y}, .size = {460, 40}, .pivot = {0.5f, 1}},
                     key, 26);
  vb::Slider& slider = MenuStyle::Bar(
      panel, name,
      {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {x, y - 44}, .size = {420, 40}, .pivot = {0.5f, 1}},
      MenuStyle::GREEN);
  slider.SetInteractable(true);
  slider.SetMinValue(0);
  slider.SetMaxValue(100);
  slider.SetValueWithoutNotify(volume * 100);
  slider.onValueChanged().AddListener([set](float value) {
    if (SoundManager* sound = Tovi::Game::sound()) (sound->*set)(value / 100);
  });
}

// Under the graphics choice, above the column's bottom button.
void VolumeSliders(vb::Entity& panel, const SoundManager& sound, float centreX) {
  VolumeSlider(panel, "Effects Volume", "SFX_VOLUME", centreX, -520, sound.sfxVolume(), &SoundManager::SetSfxVolume);
  VolumeSlider(panel, "Music Volume", "MUSIC_VOLUME", centreX, -630, sound.musicVolume(), &SoundManager::SetMusicVolume);
}

/// "Are you sure?" over the panel: yes erases every stored key and restarts, no closes it.
vb::Entity& Confirmation(vb::Entity& root) {
  vb::Entity& dim =
      UiBuilder::Panel(root, "Reset Confirm", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, 0}, .size = {0, 0}},
                       MenuStyle::DIM)
          .entity();
  vb::Entity& card =
      MenuStyle::Card(dim, "Card", {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .position = {0, 0}, .size = {880, 520}},
                      40)
          .entity();
  MenuStyle::KeyText(
      card, "Title",
      {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -40}, .size = {780, 80}, .pivot = {0.5f, 1}},
      "RESET_PROGRESS", 56, MenuStyle::GOLD);
  vb::Label& text = MenuStyle::KeyText(
      card, "Text", {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .position = {0, 30}, .size = {780, 170}},
      "RESET_CONFIRM", 38);
  text.SetWrap(true);
  vb::Ref<vb::Entity> self = dim;
  MenuStyle::BigButton(card, "No", {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {-200, 90}, .size = {320, 120}},
                       MenuStyle::BLUE, "NO", 52, [self] {
                         if (self) self->SetActive(false);
                       });
  MenuStyle::BigButton(card, "Yes", {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {200, 90}, .size = {320, 120}},
                       MenuStyle::RED, "YES", 52, [] {
                         if (Tovi::UI* ui = Tovi::Game::ui()) ui->ResetGame();
                       });
  dim.SetActive(false);
  return dim;
}

} // namespace

Parts Build(vb::Entity& canvas, SoundManager& sound) {
  vb::Entity& root =
      UiBuilder::Panel(canvas, "Settings", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, 0}, .size = {0, 0}},
                       MenuStyle::DIM)
          .entity();
  vb::Entity& panel =
      MenuStyle::Card(root, "Panel",
                      {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .position = {0, 0}, .size = {1120, 960}}, 48)
          .entity();
  constexpr float LEFT = -270, RIGHT = 270;
  Heading(panel, "SETTINGS", LEFT, -36);
  SoundSwitches(panel, sound, LEFT);
  GraphicsButton(panel, LEFT);
  vb::Entity& confirm = Confirmation(root);
  vb::Ref<vb::Entity> ask = confirm;
  MenuStyle::BigButton(panel, "Reset Progress",
                       {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {LEFT, 110}, .size = {500, 110}},
                       MenuStyle::RED, "RESET_PROGRESS", 40, [ask] {
                         if (ask) ask->SetActive(true);
                       });
  Heading(panel, "LANGUAGE", RIGHT, -36);
  LanguageButtons(panel, RIGHT, -120);
  ComputerPlayersChoice(panel, RIGHT, -505);
  SplitScreenButton(panel, RIGHT);
  VolumeSliders(panel, sound, LEFT);
  ReplaysSwitch(panel, LEFT, -724); // under the sliders, over the reset button
  vb::Entity& controls = ControlsPanel::Build(root);
  MenuStyle::BigButton(panel, "Controls",
                       {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {RIGHT, 110}, .size = {460, 110}},
                       MenuStyle::BLUE, "CONTROLS", 40, [open = vb::Ref<vb::Entity>(controls)] {
                         if (open) open->SetActive(true);
                       });
  vb::Ref<vb::Entity> self = root;
  MenuStyle::RoundButton(
      panel, "Close",
      {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-14, -14}, .size = {100, 100}, .pivot = {0.5f, 0.5f}},
      MenuStyle::RED, LadderIcons::Cross(), [self] {
        if (self) self->SetActive(false);
      });
  root.SetActive(false);
  return {root, panel, confirm, controls};
}

} // namespace SettingsPanel
