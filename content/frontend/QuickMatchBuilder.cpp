#include "content/frontend/QuickMatchBuilder.h"

#include "content/MenuIcons.h"
#include "content/UiBuilder.h"
#include "content/frontend/LadderIcons.h"
#include "content/frontend/MenuStyle.h"
#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/frontend/QuickMatchScreen.h"
#include "game/frontend/UI.h"
#include "game/shell/Game.h"
#include "game/text/LocalText.h"

#include <string>

namespace QuickMatchBuilder {
namespace {

using Choice = Tovi::QuickMatchScreen::eChoice;

/// One choice: its caption, the value between a previous and a next arrow; returns the value's label.
vb::Label& ChoiceRow(vb::Entity& card, Tovi::QuickMatchScreen& screen, Choice choice, const std::string& captionKey, float y) {
  MenuStyle::KeyText(card, captionKey, {{0.5f, 0.5f}, {0.5f, 0.5f}, {-290, y}, {400, 80}}, captionKey, 48, MenuStyle::SOFT,
                     vb::TextAnchor::MiddleLeft);
  vb::Ref<Tovi::QuickMatchScreen> self = screen;
  const auto stepper = [self, choice](int step) {
    return [self, choice, step] {
      if (self) self->Step(choice, step);
    };
  };
  MenuStyle::RoundButton(card, captionKey + " Previous", {{0.5f, 0.5f}, {0.5f, 0.5f}, {20, y}, {96, 96}}, MenuStyle::BLUE,
                         MenuIcons::Chevron(true), stepper(-1));
  MenuStyle::RoundButton(card, captionKey + " Next", {{0.5f, 0.5f}, {0.5f, 0.5f}, {460, y}, {96, 96}}, MenuStyle::BLUE,
                         MenuIcons::Chevron(false), stepper(1));
  vb::Label& value =
      MenuStyle::Text(card, captionKey + " Value", {{0.5f, 0.5f}, {0.5f, 0.5f}, {240, y}, {330, 80}}, "", 46, MenuStyle::GOLD);
  return MenuStyle::OneLine(value, 46);
}

} // namespace

vb::Ref<Tovi::QuickMatchScreen> Build(vb::Entity& root) {
  vb::Entity& dim = UiBuilder::Panel(root, "Quick Match", {{0, 0}, {1, 1}, {0, 0}, {0, 0}}, MenuStyle::DIM).entity();
  Tovi::QuickMatchScreen& screen = dim.AddComponent<Tovi::QuickMatchScreen>();
  vb::Entity& card = MenuStyle::Card(dim, "Card", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {1180, 900}}, 48).entity();
  MenuStyle::KeyText(card, "Title", {{0.5f, 1}, {0.5f, 1}, {0, -36}, {900, 90}, {0.5f, 1}}, "QUICK_MATCH", 64, MenuStyle::GOLD);
  screen._lookText = ChoiceRow(card, screen, Choice::Look, "ARENA", 270);
  screen._lengthText = ChoiceRow(card, screen, Choice::Length, "LENGTH", 170);
  screen._opponentsText = ChoiceRow(card, screen, Choice::Opponents, "OPPONENTS", 70);
  screen._strengthText = ChoiceRow(card, screen, Choice::Strength, "STRENGTH", -30);
  screen._carText = ChoiceRow(card, screen, Choice::Car, "CARS", -130);
  screen._resultText = MenuStyle::Text(card, "Result", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -225}, {1000, 80}}, "", 52);
  vb::Ref<Tovi::QuickMatchScreen> self = screen;
  vb::Button& start =
      MenuStyle::BigButton(card, "Start", {{0.5f, 0}, {0.5f, 0}, {0, 90}, {520, 130}}, MenuStyle::GREEN, "START", 60, [self] {
        if (self) self->StartMatch();
      });
  screen._startCaption = start.entity().GetComponentInChildren<Tovi::LocalText>();
  MenuStyle::RoundButton(card, "Close", {{1, 1}, {1, 1}, {-14, -14}, {100, 100}, {0.5f, 0.5f}}, MenuStyle::RED,
                         LadderIcons::Cross(), MenuStyle::OnUi(&Tovi::UI::CloseQuickMatch));
  dim.SetActive(false);
  return screen;
}

} // namespace QuickMatchBuilder
