#include "engine/core/ComponentCast.h"

namespace vb {
namespace {

/// Per class number: the Callback bits known to be empty. Main thread only, like the components.
std::vector<uint8_t>& IdleCallbacks() {
  static std::vector<uint8_t> idle;
  return idle;
}

} // namespace

// Numbers start at 1: 0 marks a component made outside AddComponent, which is cast the slow way.
uint32_t ComponentType::Next() {
  static uint32_t next = 1;
  return next++;
}

void ComponentType::MarkIdle(uint32_t type, Callback callback) {
  if (type == 0) return;
  std::vector<uint8_t>& idle = IdleCallbacks();
  if (type >= idle.size()) idle.resize(type + 1, 0);
  idle[type] |= callback;
}

bool ComponentType::IsIdle(uint32_t type, Callback callback) {
  const std::vector<uint8_t>& idle = IdleCallbacks();
  return type < idle.size() && (idle[type] & callback) != 0;
}

} // namespace vb
