#include "engine/core/ComponentCast.h"

namespace vb {

// Numbers start at 1: 0 marks a component made outside AddComponent, which is cast the slow way.
uint32_t ComponentType::Next() {
  static uint32_t next = 1;
  return next++;
}

} // namespace vb
