#include "tests/scenes/Orbiter.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace vb {

void Orbiter::Update() {
  _angle += degreesPerSecond * Time::deltaTime();
  const float radians = _angle * Mathf::Deg2Rad;
  transform().SetPosition(centre + Vec3(std::sin(radians), 0, std::cos(radians)) * radius);
}

} // namespace vb
