/*
 * Builds the pause screen and its leave question as hidden entities and wires their buttons to one
 * MatchPause. The question hangs under the pause screen's backdrop, so it can be seen only while
 * that is up. The clicks hold a Ref to the MatchPause and do nothing once it is gone. Build()
 * stores the parts to be switched or reworded in the MatchPause's fields, then returns it with the
 * settings button.
 */
#include "content/frontend/PauseBuilder.h"

#include "content/UiBuilder.h"
#include "content/frontend/MenuStyle.h"
#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/match/MatchPause.h"

namespace PauseBuilder {
namespace {

using UiBuilder::Placement;

/// A dimmed backdrop with a card and its gold title; returns the card.
vb::Entity& Card(vb::Entity& parent, const std::string& name, float height, const std::string& titleKey, vb::Entity*& dim) {
  // `dim` is the root to switch on and off. The card is inside it, so hiding the backdrop hides
  // both while the caller goes on filling the card.
  dim = &UiBuilder::Panel(parent, name, {{0, 0}, {1, 1}, {0, 0}, {0, 0}}, MenuStyle::DIM).entity();
  vb::Entity& card = MenuStyle::Card(*dim, "Card", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, height}}, 40).entity();
  MenuStyle::KeyText(card, "Title", {{0.5f, 1}, {0.5f, 1}, {0, -40}, {700, 90}, {0.5f, 1}}, titleKey, 64, MenuStyle::GOLD);
  dim->SetActive(false);
  return card;
}

} // namespace

Parts Build(vb::Entity& canvas) {
  // Created without a parent, apart from the screen it shows, so that hiding the screen does not
  // switch it off as well.
  Tovi::MatchPause& pause = vb::Entity::Create("Match Pause").AddComponent<Tovi::MatchPause>();
  vb::Ref<Tovi::MatchPause> self = pause;
  vb::Entity* screen = nullptr;
  vb::Entity& card = Card(canvas, "Pause", 640, "PAUSED", screen);
  // Resume first: the focus lands on it, so Enter goes back to the match.
  MenuStyle::BigButton(card, "Resume", {{0.5f, 1}, {0.5f, 1}, {0, -160}, {520, 120}, {0.5f, 1}}, MenuStyle::GREEN, "RESUME", 52,
                       [self] {
                         if (self) self->Resume();
                       });
  // Its click plays the sound and nothing more until the caller adds a listener.
  vb::Button& settings = MenuStyle::BigButton(card, "Settings", {{0.5f, 1}, {0.5f, 1}, {0, -300}, {520, 120}, {0.5f, 1}},
                                              MenuStyle::BLUE, "SETTINGS", 46, [] {});
  MenuStyle::BigButton(card, "Leave Match", {{0.5f, 1}, {0.5f, 1}, {0, -440}, {520, 120}, {0.5f, 1}}, MenuStyle::RED,
                       "LEAVE_MATCH", 46, [self] {
                         if (self) self->AskLeave();
                       });

  // Lies on the backdrop just below the card: the card ends 320 under the centre and this box
  // starts at 345.
  vb::Label& padAsk =
      MenuStyle::Text(*screen, "Pad Ask", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -385}, {1100, 80}}, "", 46, MenuStyle::GOLD);
  pause._padAsk = MenuStyle::OneLine(padAsk, 46);
  padAsk.entity().SetActive(false);

  vb::Entity* confirm = nullptr;
  vb::Entity& ask = Card(*screen, "Leave Confirm", 560, "LEAVE_MATCH", confirm);
  // The question is worded for the match each time it is asked.
  vb::Label& text = MenuStyle::Text(ask, "Text", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 90}, {680, 120}}, "", 40);
  text.SetWrap(true);
  pause._leaveText = text;
  // Makes the No button for either row of answers: at -180 beside Yes, or alone in the middle at
  // 0.
  const auto stay = [self](vb::Entity& parent, float x) {
    MenuStyle::BigButton(parent, "Stay", {{0.5f, 0}, {0.5f, 0}, {x, 90}, {300, 120}}, MenuStyle::BLUE, "NO", 52, [self] {
      if (self) self->CancelLeave();
    });
  };
  // No first in each: a stray Enter keeps the match.
  vb::Entity& all = MenuStyle::Screen(ask, "Leave All");
  stay(all, -180);
  MenuStyle::BigButton(all, "Leave", {{0.5f, 0}, {0.5f, 0}, {180, 90}, {300, 120}}, MenuStyle::RED, "YES", 52, [self] {
    if (self) self->ConfirmLeave();
  });
  pause._leaveAll = all;
  // With two at the controls, who leaves: the computer drives that car on.
  vb::Entity& each = MenuStyle::Screen(ask, "Leave One");
  stay(each, 0);
  // Players count from 0: the left button passes 0 to ConfirmLeaveAs(), the right one 1. `player`
  // is captured by value, since the click comes after the loop has ended.
  for (int player = 0; player < 2; ++player) {
    const float x = player == 0 ? -180.0f : 180.0f;
    MenuStyle::BigButton(each, player == 0 ? "Player One Leaves" : "Player Two Leaves",
                         {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, -30}, {300, 100}}, MenuStyle::RED,
                         player == 0 ? "PLAYER_ONE" : "PLAYER_TWO", 40, [self, player] {
                           if (self) self->ConfirmLeaveAs(player);
                         });
  }
  // Only this set of answers starts switched off, so the question opens with the plain yes or no
  // unless the MatchPause swaps them. Both fill the same card and must not show together.
  each.SetActive(false);
  pause._leaveOne = each;
  pause._screen = screen;
  pause._confirm = confirm;
  return {pause, settings};
}

} // namespace PauseBuilder
