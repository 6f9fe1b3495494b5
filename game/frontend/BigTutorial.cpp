#include "game/frontend/BigTutorial.h"

#include "engine/core/Entity.h"
#include "game/cars/Car.h"

namespace Tovi {

void BigTutorial::Show(Car& car) {
  _car = &car;
  entity().SetActive(true);
  StartSequence(DoTutorial());
}

void BigTutorial::Hide() { entity().SetActive(false); }

void BigTutorial::ShowLeftPress(bool) {}

void BigTutorial::ShowRightPress(bool) {}

vb::Sequence BigTutorial::DoTutorial() { co_return; }

vb::Sequence BigTutorial::TurnCar(float, float) { co_return; }

void BigTutorial::PlayBurst(bool) {}

} // namespace Tovi
