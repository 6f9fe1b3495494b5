/*
 * Lays out the result card at fixed positions and hands the labels to be filled later to the
 * screen component. Build makes that component first, on an entity of its own, then a dimmed panel
 * over the whole canvas with the card inside, and stores the labels in the component's fields as
 * it goes. The result texts start empty; the panel is switched off last and kept in the component
 * as the part to show.
 */
#include "content/frontend/ResultBuilder.h"

#include "content/UiBuilder.h"
#include "content/frontend/MenuStyle.h"
#include "engine/core/Entity.h"
#include "engine/ui/Label.h"
#include "game/match/MatchStats.h"
#include "game/match/ResultScreen.h"

#include <string>

namespace ResultBuilder {
namespace {

using UiBuilder::Placement;

constexpr float CARD_WIDTH = 1240;
constexpr float CARD_HEIGHT = 940;
// Counted down from the card's top edge, where both helpers below anchor; table row r starts at
// -330 - 62r.
constexpr float TABLE_TOP = -330;
constexpr float ROW_HEIGHT = 62;
constexpr float CELL_WIDTH = 110;
constexpr float FIRST_NUMBER_X = 300; ///< centre of the touches column; shots and saves follow, the last clear of the card's edge
constexpr float ROW_TEXT = 34;

// x runs from the card's middle, and the pivot makes it the box's left edge: x = -580 starts 40 in
// from the card's left edge at -620.
Placement TopLeft(float x, float y, float width, float height) {
  return {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {x, y}, .size = {width, height}, .pivot = {0, 1}};
}

Placement TopCentre(float x, float y, float width, float height) {
  return {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {x, y}, .size = {width, height}, .pivot = {0.5f, 1}};
}

/// The table: a caption per number column and one row per car.
void BuildTable(vb::Entity& card, Tovi::ResultScreen& screen) {
  // The two arrays run in step, so a caption must stay at the same index as the column it heads.
  const char* captions[] = {"RESULT_TOUCHES", "RESULT_SHOTS", "RESULT_SAVES"};
  std::vector<vb::Ref<vb::Label>>* columns[] = {&screen._touches, &screen._shots, &screen._saves};
  for (int c = 0; c < 3; ++c) {
    // Gives centres at 300, 410 and 520; the last cell ends at 575, inside the card's half width
    // of 620.
    const float x = FIRST_NUMBER_X + static_cast<float>(c) * CELL_WIDTH;
    MenuStyle::OneLine(
        MenuStyle::KeyText(card, captions[c], TopCentre(x, TABLE_TOP + 56, CELL_WIDTH, 44), captions[c], 24, MenuStyle::SOFT),
        24);
    for (int row = 0; row < Tovi::MatchStats::CARS; ++row)
      columns[c]->emplace_back(
          MenuStyle::Text(card, std::string(captions[c]) + " " + std::to_string(row),
                          TopCentre(x, TABLE_TOP - static_cast<float>(row) * ROW_HEIGHT, CELL_WIDTH, ROW_HEIGHT), "", ROW_TEXT));
  }
  // Names fill 0 to 240, just short of the touches cells that begin at 245. The index matches the
  // number columns, so one row index covers the whole line.
  for (int row = 0; row < Tovi::MatchStats::CARS; ++row)
    screen._names.emplace_back(
        MenuStyle::OneLine(MenuStyle::Text(card, "Name " + std::to_string(row),
                                           TopLeft(0, TABLE_TOP - static_cast<float>(row) * ROW_HEIGHT, 240, ROW_HEIGHT), "",
                                           ROW_TEXT, vb::Color::white(), vb::TextAnchor::MiddleLeft),
                           ROW_TEXT));
}

} // namespace

Tovi::ResultScreen& Build(vb::Entity& canvas) {
  // Created outside the dimmed panel, so switching the panel off leaves the component's own entity
  // on.
  Tovi::ResultScreen& screen = vb::Entity::Create("Match Result").AddComponent<Tovi::ResultScreen>();
  vb::Ref<Tovi::ResultScreen> self = screen;
  vb::Entity& dim = UiBuilder::Panel(canvas, "Result", {{0, 0}, {1, 1}, {0, 0}, {0, 0}}, MenuStyle::DIM).entity();
  vb::Entity& card = MenuStyle::Card(dim, "Card", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {CARD_WIDTH, CARD_HEIGHT}}, 40).entity();
  screen._title = MenuStyle::Text(card, "Title", TopCentre(0, -30, 1100, 100), "", 76, MenuStyle::GOLD);
  screen._score = MenuStyle::Text(card, "Score", TopCentre(0, -130, 600, 120), "", 104);
  MenuStyle::KeyText(card, "Goals Caption", TopLeft(-580, TABLE_TOP + 56, 540, 44), "RESULT_GOALS", 24, MenuStyle::SOFT,
                     vb::TextAnchor::MiddleLeft);
  // Five rows tall, so it ends at -330 - 310 = -640, where the possession line starts.
  screen._scorers = MenuStyle::Text(card, "Scorers", TopLeft(-580, TABLE_TOP, 540, ROW_HEIGHT * 5), "", 30, vb::Color::white(),
                                    vb::TextAnchor::UpperLeft);
  BuildTable(card, screen);
  screen._possession = MenuStyle::OneLine(MenuStyle::Text(card, "Possession", TopCentre(0, -640, 1100, 60), "", 40), 40);
  screen._ladder = MenuStyle::OneLine(MenuStyle::Text(card, "Ladder", TopCentre(0, -706, 1100, 60), "", 40, MenuStyle::GOLD), 40);
  MenuStyle::BigButton(card, "Continue", {{0.5f, 0}, {0.5f, 0}, {0, 40}, {480, 120}, {0.5f, 0}}, MenuStyle::GREEN,
                       "RESULT_CONTINUE", 52, [self] {
                         if (self) self->Continue();
                       });
  dim.SetActive(false);
  screen._screen = dim;
  return screen;
}

} // namespace ResultBuilder
