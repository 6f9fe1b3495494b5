#include "game/cars/CarRepulsor.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/cars/Car.h"

namespace Tovi {

void CarRepulsor::OnTriggerStay(vb::Collider& other) {
  Car* car = other.entity().GetComponentInParent<Car>();
  if (!car) return;
  if (vb::RigidBody* body = car->body())
    body->AddForce(transform().forward() * (_strength * vb::Time::deltaTime()), vb::ForceMode::Acceleration);
}

} // namespace Tovi
