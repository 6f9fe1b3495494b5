#include "engine/core/ComponentCast.h"

namespace vb {

// Numbers start at 1: 0 marks a component made outside AddComponent, which is cast the slow way.
uint32_t ComponentType::Next() {
  static uint32_t next = 1;
  return next++;
}

void ComponentType::MarkIdle(uint32_t type, Callback callback) { Mark(type, callback); }

void ComponentType::Mark(uint32_t type, uint8_t bits) {
  if (type == 0) return;
  if (type >= _flags.size()) _flags.resize(type + 1, 0);
  _flags[type] |= bits;
}

} // namespace vb
