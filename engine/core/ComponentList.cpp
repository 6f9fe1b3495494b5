#include "engine/core/ComponentList.h"

#include <algorithm>

namespace vb {

void ComponentList::CatchUp(const std::vector<Component*>& all) {
  for (; _scanned < all.size(); ++_scanned)
    if (const Component* component = all[_scanned]; component && _test(*component))
      _positions.push_back(static_cast<uint32_t>(_scanned));
}

void ComponentList::Forget(size_t i) {
  _positions[i] = FORGOTTEN;
  _forgotten = true;
}

void ComponentList::Prune() {
  if (!_forgotten) return;
  std::erase(_positions, FORGOTTEN);
  _forgotten = false;
}

void ComponentList::Remap(const std::vector<uint32_t>& moved, size_t compactedSize) {
  for (uint32_t& position : _positions)
    if (position != FORGOTTEN) position = moved[position];
  _forgotten = true;
  Prune();
  _scanned = compactedSize;
}

} // namespace vb
