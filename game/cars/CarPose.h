#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tovi {

class Car;

/// Poses the car on its entity for what its driving model did in the last physics step: front wheels and
/// steering wheel turned with the yaw rate, the body rolled with the slide. Only seen, so a world without a
/// view never poses anything.
class CarPose : public vb::Component {
public:
  static constexpr bool PRESENTATION = true; ///< only seen: skipped in a world without a view

protected:
  void Awake() override;
  void LateUpdate() override;

private:
  vb::Ref<Car> _car;
};

} // namespace Tovi
