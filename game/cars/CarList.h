#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace Tovi {

class Car;

/// A list of cars (the ladder's per-league pools and reward cars).
struct CarList {
  std::vector<vb::Ref<Car>> _cars; ///< the cars, empty by default
};

} // namespace Tovi
