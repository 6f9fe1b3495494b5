/*
 * Lets the player set up a single match, keeping the choices in _setup. Opening loads the stored
 * choices, replaces cars that cannot be used and draws the labels; each step changes one choice,
 * stores them all and redraws. Update compares the player devices with _shownSeat and
 * _shownWaiting, the state last drawn, to notice joins, drop-outs and unplugged pads. Joining is
 * switched on by opening and off by OnDisable, so it ends however the screen gets disabled.
 */
#include "game/frontend/QuickMatchScreen.h"

#include "engine/core/Entity.h"
#include "engine/ui/Label.h"
#include "game/audio/SoundManager.h"
#include "game/cars/Car.h"
#include "game/frontend/UI.h"
#include "game/match/Arena.h"
#include "game/match/MatchPause.h"
#include "game/shell/Game.h"
#include "game/text/LocalText.h"
#include "game/text/LocalizationUtil.h"
#include "game/tournament/Tournament.h"

#include <algorithm>
#include <string>

namespace Tovi {
namespace {

// Gives 0 when the UI, the tournament or its arena is absent; Wrap then settles on look 0.
int LookCount() {
  UI* ui = Game::ui();
  Arena* arena = ui && ui->_tournament ? ui->_tournament->_arena.get() : nullptr;
  return arena ? static_cast<int>(arena->_arenaSettings.size()) : 0;
}

// An index that yields no car counts as not owned, even when everything is unlocked.
bool Owned(const UI& ui, int index) {
  const Car* car = ui.CarAt(index);
  return car && (ui.unlockAll() || car->numOwned() > 0);
}

void SetText(const vb::Ref<vb::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// The second remainder brings negative values into range: with a count of 5, -1 % 5 is -1, plus 5
// is 4, so stepping back from 0 lands on 4. A count of 0 gives 0 instead of dividing by zero.
int Wrap(int value, int count) { return count > 0 ? (value % count + count) % count : 0; }

} // namespace

void QuickMatchScreen::Show() { Open(false); }

void QuickMatchScreen::ShowResult(int userGoals, int cpuGoals) {
  Open(true);
  const std::string result = LocalizationUtil::GetString(userGoals > cpuGoals ? "VICTORY" : "DEFEAT");
  SetText(_resultText, result + "   " + std::to_string(userGoals) + " - " + std::to_string(cpuGoals));
}

void QuickMatchScreen::Open(bool afterMatch) {
  UI* ui = Game::ui();
  _setup = QuickMatchSetup::Stored(LookCount(), ui ? ui->carCount() : 0);
  // A car no longer owned (or none chosen yet) gives way to the menu's car.
  if (ui && !Owned(*ui, _setup.carIdx)) _setup.carIdx = ui->_currentCarIdx;
  // Must follow the check of the first car, because the second is chosen to differ from it.
  KeepCarsApart();
  if (_resultText) _resultText->entity().SetActive(afterMatch);
  if (_title) _title->SetActive(!afterMatch);
  vb::PlayerDevices::current().SetJoining(true);
  if (LocalText* caption = _startCaption.get()) {
    caption->SetKey(afterMatch ? "REMATCH" : "START");
    caption->PopulateText();
  }
  entity().SetActive(true);
  Refresh();
}

void QuickMatchScreen::Hide() { entity().SetActive(false); }

void QuickMatchScreen::OnDisable() { vb::PlayerDevices::current().SetJoining(false); }

void QuickMatchScreen::Update() {
  const vb::PlayerDevices& players = vb::PlayerDevices::current();
  if (players.isWaitingForPad(1) != _shownWaiting) RefreshSecondPlayer();
  // A change in the waiting state alone needs just the second player's part redrawn. A new seat
  // goes on from here, since a joining player must have a car different from the first player's.
  if (players.secondSeat() == _shownSeat) return;
  if (SoundManager* sound = Game::sound()) sound->PlayClick();
  KeepCarsApart();
  Refresh();
}

void QuickMatchScreen::DropSecondPlayer() {
  vb::PlayerDevices::current().DropSecond();
  // Also brings _shownSeat up to date, so the next Update does not take this drop-out for a new
  // change and click for it.
  RefreshSecondPlayer();
}

bool QuickMatchScreen::isShown() const { return entity().activeInHierarchy(); }

void QuickMatchScreen::Step(eChoice choice, int step) {
  if (SoundManager* sound = Game::sound()) sound->PlayClick();
  switch (choice) {
  case eChoice::Look:
    _setup.look = Wrap(_setup.look + step, LookCount());
    break;
  case eChoice::Length:
    _setup.minutes = QuickMatchSetup::StepLength(_setup.minutes, step);
    break;
  case eChoice::Opponents:
    // With two kinds of driver, a step in either direction is the same switch, so the step is
    // ignored; the mode works the same way.
    _setup.opponents = _setup.opponents == eDriverKind::Smart ? eDriverKind::Classic : eDriverKind::Smart;
    break;
  case eChoice::Strength:
    // MAX_LEAGUE is itself a valid league, so the count to wrap around is one more.
    _setup.league = Wrap(_setup.league + step, QuickMatchSetup::MAX_LEAGUE + 1);
    break;
  case eChoice::Car:
    // The second car is avoided only while a second player is in. Otherwise the first player may
    // land on it, and KeepCarsApart separates the two on the next join or opening.
    _setup.carIdx = StepCar(_setup.carIdx, step, vb::PlayerDevices::current().hasSecondPlayer() ? _setup.secondCarIdx : -1);
    break;
  case eChoice::Mode:
    _setup.mode = _setup.mode == ePlayMode::Versus ? ePlayMode::Together : ePlayMode::Versus;
    break;
  case eChoice::SecondCar:
    _setup.secondCarIdx = StepCar(_setup.secondCarIdx, step, _setup.carIdx);
    break;
  }
  _setup.Store();
  Refresh();
}

int QuickMatchScreen::StepCar(int from, int step, int avoid) const {
  UI* ui = Game::ui();
  const int count = ui ? ui->carCount() : 0;
  int index = from;
  // At most one full round, so it ends even if no car qualifies. With four cars, 1 not owned and 2
  // avoided, a step of 1 from 0 tries 1 and 2 and returns 3. Without a UI the count is 0, so the
  // pointer is never used.
  for (int tried = 0; tried < count; ++tried) {
    index = Wrap(index + step, count);
    if (index != avoid && Owned(*ui, index)) return index;
  }
  return from;
}

void QuickMatchScreen::KeepCarsApart() {
  UI* ui = Game::ui();
  if (!ui || (Owned(*ui, _setup.secondCarIdx) && _setup.secondCarIdx != _setup.carIdx)) return;
  // Starting from the first player's car and avoiding it, the search returns that same index only
  // when no other owned car exists, which the next line turns into -1.
  const int other = StepCar(_setup.carIdx, 1, _setup.carIdx);
  _setup.secondCarIdx = other == _setup.carIdx ? -1 : other;
}

void QuickMatchScreen::Refresh() {
  // Looks and leagues count from 0 in the set-up but from 1 on the screen.
  SetText(_lookText, LocalizationUtil::GetStringWithParams("ARENA_LOOK", {std::to_string(_setup.look + 1)}));
  SetText(_lengthText, LocalizationUtil::GetStringWithParams("MINUTES", {std::to_string(_setup.minutes)}));
  SetText(_opponentsText, LocalizationUtil::GetString(_setup.opponents == eDriverKind::Smart ? "CPU_SMART" : "CPU_CLASSIC"));
  SetText(_strengthText, LocalizationUtil::GetStringWithParams("TOURNAMENT_ID", {std::to_string(_setup.league + 1)}));
  UI* ui = Game::ui();
  const Car* car = ui ? ui->CarAt(_setup.carIdx) : nullptr;
  SetText(_carText, car ? car->localizedName() : std::string());
  SetText(_modeText, LocalizationUtil::GetString(_setup.mode == ePlayMode::Versus ? "VERSUS" : "TOGETHER"));
  const Car* second = ui ? ui->CarAt(_setup.secondCarIdx) : nullptr;
  SetText(_secondCarText, second ? second->localizedName() : std::string("-"));
  RefreshSecondPlayer();
}

void QuickMatchScreen::RefreshSecondPlayer() {
  const vb::PlayerDevices& players = vb::PlayerDevices::current();
  // Records what is being drawn; Update compares against these two values, so a redraw that
  // skipped them would repeat every frame.
  _shownSeat = players.secondSeat();
  _shownWaiting = players.isWaitingForPad(1);
  const bool joined = _shownSeat != vb::PlayerDevices::Seat::None;
  if (joined)
    SetText(_secondPlayerText,
            LocalizationUtil::GetString(_shownSeat == vb::PlayerDevices::Seat::Pad ? "QM_JOINED_PAD" : "QM_JOINED_KEYS"));
  if (_shownWaiting) SetText(_padAsk, MatchPause::PadAskText(1));
  if (_joinPrompt) _joinPrompt->SetActive(!joined);
  // The request for the pad takes the place of the device line, so the two never show together.
  // The drop button depends on the seat alone and stays available during the wait.
  if (_secondPlayerText) _secondPlayerText->entity().SetActive(joined && !_shownWaiting);
  if (_padAsk) _padAsk->entity().SetActive(_shownWaiting);
  if (_dropButton) _dropButton->SetActive(joined);
  if (_secondPlayerRows) _secondPlayerRows->SetActive(joined);
}

void QuickMatchScreen::StartMatch() {
  // Read from the devices at the moment of starting, because players may have joined or left since
  // the choices were last stored.
  _setup.secondPlayer = vb::PlayerDevices::current().hasSecondPlayer();
  if (UI* ui = Game::ui()) ui->StartQuickMatch(_setup);
}

} // namespace Tovi
