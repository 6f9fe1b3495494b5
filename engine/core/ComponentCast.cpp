#include "engine/core/ComponentCast.h"

namespace vb {

// Numbers start at 1: 0 marks a component made outside AddComponent, which is cast the slow way.
uint32_t ComponentType::Next() {
  static uint32_t next = 1;
  return next++;
}

void ComponentType::MarkIdle(uint32_t type, Callback callback) {
  if (type == 0) return;
  if (type >= _idle.size()) _idle.resize(type + 1, 0);
  _idle[type] |= callback;
}

} // namespace vb
