#include "content/SettingsPanel.h"

#include "content/MenuIcons.h"
#include "content/UiBuilder.h"
#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundManager.h"
#include "game/shell/Game.h"
#include "game/text/LanguageSelectBtn.h"
#include "game/text/LocalText.h"

#include <functional>
#include <string>

namespace SettingsPanel {
namespace {

using UiBuilder::Placement;

const vb::Color PANEL{0.06f, 0.09f, 0.20f, 0.82f};
const vb::Color FACE{0.15f, 0.42f, 0.95f, 1};
const vb::Color HEADING{1.0f, 0.82f, 0.25f, 1};
// The language in use: a gold face with dark text and a check, which no other button wears.
const vb::Color CURRENT_FACE = HEADING;
const vb::Color CURRENT_TEXT{0.06f, 0.09f, 0.20f, 1};

struct LanguageButton {
  Tovi::Lang lang;
  const char* name; ///< the language's own name, the same in every language
};

const LanguageButton LANGUAGES[] = {
    {Tovi::Lang::EN, "English"},  {Tovi::Lang::GE, "Deutsch"},   {Tovi::Lang::FR, "Français"}, {Tovi::Lang::SP, "Español"},
    {Tovi::Lang::IT, "Italiano"}, {Tovi::Lang::PO, "Português"}, {Tovi::Lang::TU, "Türkçe"},
};

vb::Label& Heading(vb::Entity& panel, const std::string& key, float y) {
  vb::Label& label = UiBuilder::Text(panel, key, {{0, 1}, {1, 1}, {0, y}, {-40, 56}, {0.5f, 1}}, key, 40,
                                     vb::TextAnchor::MiddleCenter, HEADING);
  label.entity().AddComponent<Tovi::LocalText>().SetKey(key);
  return label;
}

void Click() {
  if (SoundManager* sound = Tovi::Game::sound()) sound->PlayClick();
}

/// A round switch with an "on" and an "off" icon; returns the two icon entities.
std::pair<vb::Entity*, vb::Entity*> Switch(vb::Entity& panel, const std::string& name, float x, float y,
                                           const std::function<void()>& toggle, std::shared_ptr<const vb::Texture2D> onIcon,
                                           std::shared_ptr<const vb::Texture2D> offIcon, const std::string& captionKey) {
  vb::Button& button = UiBuilder::Button(panel, name, {{0.5f, 1}, {0.5f, 1}, {x, y}, {150, 150}, {0.5f, 1}}, FACE);
  button.entity().GetComponent<vb::Image>()->SetSprite(MenuIcons::Disc());
  button.onClick().AddListener([toggle] {
    toggle();
    Click();
  });
  const Placement iconPlace{{0, 0}, {1, 1}, {0, 0}, {-40, -40}};
  vb::Entity& on = UiBuilder::Panel(button.entity(), name + " On", iconPlace, vb::Color::white(), std::move(onIcon)).entity();
  vb::Entity& off = UiBuilder::Panel(button.entity(), name + " Off", iconPlace, {1, 0.75f, 0.75f, 1}, std::move(offIcon)).entity();
  on.GetComponent<vb::Image>()->SetRaycastTarget(false);
  off.GetComponent<vb::Image>()->SetRaycastTarget(false);
  vb::Label& caption = UiBuilder::Text(panel, captionKey, {{0.5f, 1}, {0.5f, 1}, {x, y - 156}, {240, 44}, {0.5f, 1}}, captionKey, 24);
  caption.entity().AddComponent<Tovi::LocalText>().SetKey(captionKey);
  return {&on, &off};
}

void LanguageButtons(vb::Entity& panel, float top) {
  constexpr float WIDTH = 230, HEIGHT = 74, GAP = 16;
  int index = 0;
  for (const LanguageButton& language : LANGUAGES) {
    const int column = index % 2, row = index / 2;
    const float x = (column - 0.5f) * (WIDTH + GAP);
    const float y = top - row * (HEIGHT + GAP);
    vb::Button& button = UiBuilder::Button(panel, std::string("Language ") + language.name,
                                           {{0.5f, 1}, {0.5f, 1}, {x, y}, {WIDTH, HEIGHT}, {0.5f, 1}}, FACE);
    button.onClick().AddListener(Click);
    Tovi::LanguageSelectBtn& select = button.entity().AddComponent<Tovi::LanguageSelectBtn>();
    select.SetLanguage(language.lang);
    const Placement fill{{0, 0}, {1, 1}, {0, 0}, {0, 0}};
    UiBuilder::Text(button.entity(), "Name", fill, language.name, 32).SetLiteralText(language.name);
    vb::Image& mark = UiBuilder::Panel(button.entity(), "Current", fill, CURRENT_FACE);
    mark.SetRaycastTarget(false);
    UiBuilder::Text(mark.entity(), "Name", fill, "", 32, vb::TextAnchor::MiddleCenter, CURRENT_TEXT)
        .SetLiteralText(std::string("\u2713 ") + language.name);
    select._currentMark = mark.entity();
    ++index;
  }
}

} // namespace

vb::Entity& Build(vb::Entity& canvas, SoundManager& sound) {
  vb::Entity& panel = UiBuilder::Panel(canvas, "Settings", {{1, 0.5f}, {1, 0.5f}, {-60, 0}, {560, 900}, {1, 0.5f}}, PANEL).entity();
  Heading(panel, "SETTINGS", -24);
  auto [sfxOn, sfxOff] = Switch(
      panel, "Effects", -120, -110, [] { if (SoundManager* s = Tovi::Game::sound()) s->ToggleSfxOn(); }, MenuIcons::Speaker(false),
      MenuIcons::Speaker(true), "SOUND_FX");
  auto [musicOn, musicOff] = Switch(
      panel, "Music", 120, -110, [] { if (SoundManager* s = Tovi::Game::sound()) s->ToggleMusicOn(); }, MenuIcons::Note(false),
      MenuIcons::Note(true), "MUSIC");
  sound._sfxOnIconObj = *sfxOn;
  sound._sfxOffIconObj = *sfxOff;
  sound._musicOnIconObj = *musicOn;
  sound._musicOffIconObj = *musicOff;
  Heading(panel, "LANGUAGE", -440);
  LanguageButtons(panel, -510);
  return panel;
}

} // namespace SettingsPanel
