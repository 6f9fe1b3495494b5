#pragma once

#include <cstdint>

namespace Tovi {

/// Index order of a car's per-tyre lists (wheel models, skid anchors).
enum class eTire : int32_t { FRONT_L = 0, FRONT_R = 1, BACK_L = 2, BACK_R = 3 };

} // namespace Tovi
