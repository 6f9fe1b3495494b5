#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ContactListener.h"

namespace Tovi {

/// A trigger volume that pushes every car inside it along the volume's own forward axis.
class CarRepulsor : public vb::Component, public vb::ContactListener {
public:
  float _strength = 10; ///< acceleration factor along the forward axis

protected:
  void OnTriggerStay(vb::Collider& other) override;
};

} // namespace Tovi
