#include "game/frontend/SelectCar.h"

namespace Tovi {

void SelectCar::ShowForCar(Car&) {}
void SelectCar::Hide() {}
void SelectCar::OnUpgradePressed() {}
vb::Sequence SelectCar::DoUpgrade(vb::Ref<Car>) { co_return; }
void SelectCar::ShowUpgradeButton(Car&) {}
bool SelectCar::isUpgrading() const { return false; }

} // namespace Tovi
