/*
 * Builds the quick-match screen: a card with rows of choices, the second player's part below them
 * and a start button at the bottom. The arrows of a row change no text themselves; they call
 * Step() on the QuickMatchScreen, which is given the value labels the rows return. Clicks meant
 * for that screen hold a Ref to it and do nothing once it is gone. Rows are placed from the card's
 * centre, 0 to 4 for the match and 5 to 7 for player two.
 */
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

// The rows of choices, from the top of the card down (card-centred units).
constexpr float FIRST_ROW_Y = 282;
// Has to stay above ARROW_SIZE, or the arrows of neighbouring rows overlap; 76 against 72 leaves 4
// between them.
constexpr float ROW_STEP = 76;
constexpr float ARROW_SIZE = 72;
constexpr float CAPTION_SIZE = 44;
constexpr float VALUE_SIZE = 42;

// Row 0 lies at 282, row 4 at -22 and row 7, the last in use, at -250. There is no room for
// another: row 8 would be centred at -326, right on the top edge of the start button.
float RowY(int row) { return FIRST_ROW_Y - ROW_STEP * static_cast<float>(row); }

/// A row's caption at the card's left, on one line.
void Caption(vb::Entity& card, const std::string& captionKey, float y) {
  // The key names the entity as well. The box spans -490 to -90, clear of the left arrow, which
  // begins at -16.
  vb::Label& caption = MenuStyle::KeyText(card, captionKey, {{0.5f, 0.5f}, {0.5f, 0.5f}, {-290, y}, {400, 80}}, captionKey,
                                          CAPTION_SIZE, MenuStyle::SOFT, vb::TextAnchor::MiddleLeft);
  MenuStyle::OneLine(caption, CAPTION_SIZE);
}

/// One choice: its caption, the value between a previous and a next arrow; returns the value's label.
vb::Label& ChoiceRow(vb::Entity& card, Tovi::QuickMatchScreen& screen, Choice choice, const std::string& captionKey, float y) {
  Caption(card, captionKey, y);
  vb::Ref<Tovi::QuickMatchScreen> self = screen;
  // Makes the click of one arrow. The choice and the step are captured by value, so they outlast
  // this call and each arrow keeps its own.
  const auto stepper = [self, choice](int step) {
    return [self, choice, step] {
      if (self) self->Step(choice, step);
    };
  };
  MenuStyle::RoundButton(card, captionKey + " Previous", {{0.5f, 0.5f}, {0.5f, 0.5f}, {20, y}, {ARROW_SIZE, ARROW_SIZE}},
                         MenuStyle::BLUE, MenuIcons::Chevron(true), stepper(-1));
  MenuStyle::RoundButton(card, captionKey + " Next", {{0.5f, 0.5f}, {0.5f, 0.5f}, {460, y}, {ARROW_SIZE, ARROW_SIZE}},
                         MenuStyle::BLUE, MenuIcons::Chevron(false), stepper(1));
  // Fits between the arrows: the box spans 75 to 405, the left arrow ends at 56 and the right one
  // begins at 424. It stays empty until the screen fills it.
  vb::Label& value = MenuStyle::Text(card, captionKey + " Value", {{0.5f, 0.5f}, {0.5f, 0.5f}, {240, y}, {330, 80}}, "",
                                     VALUE_SIZE, MenuStyle::GOLD);
  return MenuStyle::OneLine(value, VALUE_SIZE);
}

/// The second player's line: how to join, or the device joined with and a drop-out button; then their choices.
void SecondPlayer(vb::Entity& card, Tovi::QuickMatchScreen& screen, int row) {
  const float y = RowY(row);
  Caption(card, "PLAYER_TWO", y);
  // Covers -70 to 500, the same stretch as the device label and the drop-out button, so it has to
  // take turns with them. The screen gets each in a field of its own for that.
  vb::Label& prompt =
      MenuStyle::KeyText(card, "Join Prompt", {{0.5f, 0.5f}, {0.5f, 0.5f}, {215, y}, {570, 84}}, "QM_JOIN", 34, MenuStyle::SOFT);
  prompt.SetWrap(true);
  screen._joinPrompt = prompt.entity();
  vb::Label& device = MenuStyle::Text(card, "Second Player Device", {{0.5f, 0.5f}, {0.5f, 0.5f}, {240, y}, {330, 80}}, "",
                                      VALUE_SIZE, MenuStyle::GOLD);
  screen._secondPlayerText = MenuStyle::OneLine(device, VALUE_SIZE);
  // In the device's place while player two's pad is unplugged, clear of the drop-out button.
  vb::Label& ask = MenuStyle::Text(card, "Pad Ask", {{0.5f, 0.5f}, {0.5f, 0.5f}, {190, y}, {460, 84}}, "", 32, MenuStyle::GOLD);
  ask.SetWrap(true);
  ask.entity().SetActive(false);
  screen._padAsk = ask;
  vb::Ref<Tovi::QuickMatchScreen> self = screen;
  screen._dropButton = MenuStyle::RoundButton(card, "Drop Out", {{0.5f, 0.5f}, {0.5f, 0.5f}, {460, y}, {ARROW_SIZE, ARROW_SIZE}},
                                              MenuStyle::RED, LadderIcons::Cross(),
                                              [self] {
                                                if (self) self->DropSecondPlayer();
                                              })
                           .entity();
  // Spans the whole card, so the rows in it keep their card-centred positions, and as one entity
  // it shows or hides both at once. Called with row 5, they land on rows 6 and 7.
  vb::Entity& rows = MenuStyle::Screen(card, "Second Player Choices");
  screen._modeText = ChoiceRow(rows, screen, Choice::Mode, "QM_MODE", RowY(row + 1));
  screen._secondCarText = ChoiceRow(rows, screen, Choice::SecondCar, "QM_SECOND_CAR", RowY(row + 2));
  screen._secondPlayerRows = rows;
}

} // namespace

vb::Ref<Tovi::QuickMatchScreen> Build(vb::Entity& root) {
  vb::Entity& dim = UiBuilder::Panel(root, "Quick Match", {{0, 0}, {1, 1}, {0, 0}, {0, 0}}, MenuStyle::DIM).entity();
  Tovi::QuickMatchScreen& screen = dim.AddComponent<Tovi::QuickMatchScreen>();
  vb::Entity& card = MenuStyle::Card(dim, "Card", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {1180, 900}}, 48).entity();
  // Shared by the title and the result, so one can replace the other without a shift. The pivot is
  // at the top, which makes 36 the gap between the card's upper edge and the box.
  const UiBuilder::Placement titlePlace{{0.5f, 1}, {0.5f, 1}, {0, -36}, {1000, 90}, {0.5f, 1}};
  screen._title = MenuStyle::KeyText(card, "Title", titlePlace, "QUICK_MATCH", 64, MenuStyle::GOLD).entity();
  screen._lookText = ChoiceRow(card, screen, Choice::Look, "ARENA", RowY(0));
  screen._lengthText = ChoiceRow(card, screen, Choice::Length, "LENGTH", RowY(1));
  screen._opponentsText = ChoiceRow(card, screen, Choice::Opponents, "OPPONENTS", RowY(2));
  screen._strengthText = ChoiceRow(card, screen, Choice::Strength, "STRENGTH", RowY(3));
  screen._carText = ChoiceRow(card, screen, Choice::Car, "QM_CAR", RowY(4));
  SecondPlayer(card, screen, 5);
  // After a match its result stands where the title was.
  screen._resultText = MenuStyle::Text(card, "Result", titlePlace, "", 60, MenuStyle::GOLD);
  vb::Ref<Tovi::QuickMatchScreen> self = screen;
  vb::Button& start =
      MenuStyle::BigButton(card, "Start", {{0.5f, 0}, {0.5f, 0}, {0, 72}, {520, 104}}, MenuStyle::GREEN, "START", 56, [self] {
        if (self) self->StartMatch();
      });
  // Finds the LocalText that KeyText() put on the button's caption, so that the screen can change
  // its key. It is there only because BigButton() was given a key that is not empty.
  screen._startCaption = start.entity().GetComponentInChildren<Tovi::LocalText>();
  // Goes through the front-end controller and not through `self`, unlike the other buttons, so
  // closing is the controller's to carry out.
  MenuStyle::RoundButton(card, "Close", {{1, 1}, {1, 1}, {-14, -14}, {100, 100}, {0.5f, 0.5f}}, MenuStyle::RED,
                         LadderIcons::Cross(), MenuStyle::OnUi(&Tovi::UI::CloseQuickMatch));
  // Also switches off the entity that carries the QuickMatchScreen, so something outside has to
  // switch it on again.
  dim.SetActive(false);
  return screen;
}

} // namespace QuickMatchBuilder
