#include "game/cars/CarPose.h"

#include "engine/core/Entity.h"
#include "game/cars/Car.h"

namespace Tovi {

void CarPose::Awake() { _car = GetComponent<Car>(); }

void CarPose::LateUpdate() {
  // A car switched off (parked on the menu) keeps the rest pose it was given.
  if (Car* car = _car.get(); car && car->isActiveAndEnabled()) car->PoseWheelsAndRoll();
}

} // namespace Tovi
