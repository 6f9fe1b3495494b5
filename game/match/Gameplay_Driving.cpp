#include "game/match/Gameplay_Driving.h"

#include "engine/core/Transform.h"
#include "engine/rig/VirtualCamera.h"

namespace Tovi {

void Gameplay_Driving::Awake() {}
void Gameplay_Driving::SetControlMode(eControlMode mode) { _controlMode = mode; }
vb::Transform* Gameplay_Driving::userFaceoffPosition() const {
  if (_userFaceoffIdx < 0 || _userFaceoffIdx >= static_cast<int>(_userFaceoffPositions.size())) return nullptr;
  return _userFaceoffPositions[_userFaceoffIdx].get();
}
vb::VirtualCamera* Gameplay_Driving::currentCam() const { return _currentCam.get(); }
void Gameplay_Driving::OnFeStart(bool) {}
void Gameplay_Driving::StartGame() {}
void Gameplay_Driving::DoFaceoff(bool) {}
vb::Sequence Gameplay_Driving::RotateUserCarForFaceoff() { co_return; }
void Gameplay_Driving::SetCurrentCamera(vb::VirtualCamera* newCam) { _currentCam = newCam; }
void Gameplay_Driving::AimCameraAt(vb::Transform&) {}
vb::Sequence Gameplay_Driving::SwitchToMainCamTargets() { co_return; }
void Gameplay_Driving::OnGoalScored(bool) {}
vb::Sequence Gameplay_Driving::HandleGoal(bool) { co_return; }
void Gameplay_Driving::AddGoal(bool) {}
void Gameplay_Driving::UpdateScoreboard() {}
vb::Sequence Gameplay_Driving::DoClock() { co_return; }
std::string Gameplay_Driving::ClockText(float) { return {}; }
int Gameplay_Driving::DrawOpponentLevel(int, int, int) { return 0; }

} // namespace Tovi
