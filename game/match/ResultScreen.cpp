/*
 * Turns a finished match into the text and colours of the result screen. Show brings the
 * director's statistics up to date, then fills the title, score, goal lines, car table, possession
 * and ladder line before it makes the screen visible; Continue hides it again. The text builders
 * are static and only read the match, while the small helpers skip labels that are not there. Team
 * colours come from the user's car, with white or the label's own colour used when there is no
 * such car.
 */
#include "game/match/ResultScreen.h"

#include "engine/core/Entity.h"
#include "engine/ui/Label.h"
#include "game/cars/Car.h"
#include "game/frontend/UI.h"
#include "game/match/Gameplay_Driving.h"
#include "game/match/MatchStats.h"
#include "game/shell/Game.h"
#include "game/text/LocalizationUtil.h"
#include "game/tournament/Tournament.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Tovi {
namespace {

// Gives "#RRGGBB" for the colour tag, without alpha. Channels are clamped to 0..1 first, so each
// fills exactly two digits and the text fits its 8 chars with the terminator; 0.5 becomes 127.5,
// rounds to 128 and prints as 80.
std::string Hex(const vb::Color& c) {
  const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return text;
}

void Set(const vb::Ref<vb::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// A column shorter than the table is allowed: rows past its end are skipped.
void SetCell(const std::vector<vb::Ref<vb::Label>>& column, size_t row, const std::string& text) {
  if (row < column.size()) Set(column[row], text);
}

} // namespace

std::string ResultScreen::PlayClock(float seconds) {
  // Part seconds are dropped and negative times read as zero: 65.9 gives "1:05", -3 gives "0:00".
  const long total = std::max(0L, std::lround(std::floor(seconds)));
  return std::to_string(total / 60) + ":" + (total % 60 < 10 ? "0" : "") + std::to_string(total % 60);
}

std::string ResultScreen::ScorerLines(const Gameplay_Driving& director) {
  const MatchStats* stats = director.stats();
  if (!stats || stats->goals().empty()) return LocalizationUtil::GetString("RESULT_NO_GOALS");
  const Car* user = director._userCar.get();
  const vb::Color userColor = user ? user->_settings._userColor : vb::Color::white();
  const vb::Color cpuColor = user ? user->_settings._cpuColor : vb::Color::white();
  std::string lines;
  for (const MatchStats::GoalRecord& goal : stats->goals()) {
    if (!lines.empty()) lines += "\n";
    // A negative index means nobody: such a goal gets the uncredited text, and a negative assist
    // adds no bracket.
    std::string credit = goal.scorer >= 0 ? director.carName(goal.scorer) : LocalizationUtil::GetString("RESULT_UNCREDITED");
    if (goal.assist >= 0)
      credit += "  (" + LocalizationUtil::GetStringWithParams("GOAL_ASSIST", {director.carName(goal.assist)}) + ")";
    // Colour follows the team the goal counted for, not the scorer's own team.
    lines += "<color=" + Hex(goal.userTeam ? userColor : cpuColor) + ">" + PlayClock(goal.second) + "  " + credit + "</color>";
  }
  return lines;
}

// Reads the ladder as it stood for the match just played, so it must run before the ladder moves
// on. With 5 games and currentGame() 2, a win shows step 3 of 5 and a loss shows step 2; at game 0
// a loss stays on step 1. Winning at game 4 gives the champion text instead.
std::string ResultScreen::LadderLine(bool win, const Tournament& ladder) {
  const int game = ladder.currentGame();
  // At least 1, so the text never speaks of a ladder of 0 games.
  const int games = std::max(1, ladder._numGames);
  if (win && game + 1 >= games)
    return LocalizationUtil::GetStringWithParams("CHAMPION", {std::to_string(ladder.currentLevel() + 1)});
  const int step = win ? game + 1 : std::max(0, game - 1) + 1;
  return LocalizationUtil::GetStringWithParams(win ? "RESULT_STEP_WON" : "RESULT_STEP_LOST",
                                               {std::to_string(step), std::to_string(games)});
}

void ResultScreen::FillTable(const Gameplay_Driving& director) {
  const MatchStats* stats = director.stats();
  const Car* user = director._userCar.get();
  for (size_t row = 0; row < static_cast<size_t>(MatchStats::CARS); ++row) {
    // The first two rows are coloured as the user's team, the others as the opponents.
    if (user && row < _names.size() && _names[row])
      _names[row]->SetColor(row < 2 ? user->_settings._userColor : user->_settings._cpuColor);
    const int index = static_cast<int>(row);
    const MatchStats::CarFigures figures = stats ? stats->car(index) : MatchStats::CarFigures{};
    // Rows without a car are written as empty text, which clears what an earlier match left there.
    const bool present = index < static_cast<int>(director._cars.size());
    SetCell(_names, row, present ? director.carName(index) : std::string());
    SetCell(_touches, row, present ? std::to_string(figures.touches) : std::string());
    SetCell(_shots, row, present ? std::to_string(figures.shots) : std::string());
    SetCell(_saves, row, present ? std::to_string(figures.saves) : std::string());
  }
}

void ResultScreen::Show(Gameplay_Driving& director) {
  // Expects a decided match: anything but more user goals shows as a defeat.
  const bool win = director._userGoals > director._cpuGoals;
  // Comes before the goal lines, table and possession are read, so that all of them use the same
  // caught-up figures.
  if (MatchStats* stats = director.stats()) stats->CatchUp();
  const Car* user = director._userCar.get();
  if (vb::Label* title = _title.get()) {
    title->SetText(LocalizationUtil::GetString(win ? "VICTORY" : "DEFEAT"));
    if (user) title->SetColor(win ? user->_settings._userColor : user->_settings._cpuColor);
  }
  Set(_score, std::to_string(director._userGoals) + " - " + std::to_string(director._cpuGoals));
  Set(_scorers, ScorerLines(director));
  FillTable(director);
  // Without statistics the ball counts as evenly shared. The other team gets the remainder, so the
  // two figures add up to 100.
  const int share = director.stats() ? director.stats()->userPossessionPercent() : 50;
  Set(_possession,
      LocalizationUtil::GetStringWithParams("RESULT_POSSESSION", {std::to_string(share), std::to_string(100 - share)}));
  const UI* ui = Game::ui();
  const Tournament* ladder = ui ? ui->_tournament.get() : nullptr;
  // A quick match takes no ladder step.
  Set(_ladder, ladder && !director._quickMatch ? LadderLine(win, *ladder) : std::string());
  if (vb::Entity* screen = _screen.get()) screen->SetActive(true);
  // Set even when no screen entity is assigned, so isShowing() still holds until Continue is
  // called.
  _showing = true;
}

void ResultScreen::Continue() {
  // A second close, such as a click right after Enter, does nothing.
  if (!_showing) return;
  _showing = false;
  if (vb::Entity* screen = _screen.get()) screen->SetActive(false);
}

} // namespace Tovi
