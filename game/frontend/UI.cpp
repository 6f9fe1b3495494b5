#include "game/frontend/UI.h"

#include "engine/core/Entity.h"

namespace Tovi {

void UI::SetUserName(const std::string& name) { _userName = name; }
void UI::SetNumWins(int wins) { _numWins = wins; }
void UI::SetNumLosses(int losses) { _numLosses = losses; }
void UI::OnPlayPressed() {}
void UI::OpenSelectCar() {}
void UI::CloseSelectCar() {}
void UI::CloseSelectCarAndRevert() {}
void UI::OnNextCar() {}
void UI::OnPrevCar() {}
void UI::ToggleControlMode() {}
void UI::ResetGame() {}
void UI::OnNoAdsPurchased() {}
void UI::ShowSettings(bool) {}
void UI::OnUserNameEditEnd(const std::string&) {}
void UI::OpenMainMenu(bool) {}
void UI::OnGameOver(bool) {}
void UI::ShowRewardScreen(Car*, int, int, int, bool) {}
void UI::MoveUserCarToFaceoff() {}
void UI::MoveUserCarToMainMenu() {}
void UI::SelectCamLookAt(vb::Transform&) {}
std::string UI::GetRandomUsername() const { return _userNames.empty() ? std::string() : _userNames.front(); }
void UI::ShowFloatAwayText(const std::string&) {}
void UI::RestartGame() {}
void UI::Awake() {}
void UI::Update() {}

} // namespace Tovi
