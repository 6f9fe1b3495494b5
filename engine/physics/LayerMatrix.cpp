#include "engine/physics/LayerMatrix.h"

#include "engine/core/Assert.h"

namespace vb {
namespace {

bool IsLayer(int layer) { return layer >= 0 && layer < LayerMatrix::LAYER_COUNT; }

} // namespace

bool LayerMatrix::SetIgnored(int layerA, int layerB, bool ignore) {
  VB_REQUIRE(IsLayer(layerA) && IsLayer(layerB), "layers run from 0 to 31", false);
  const uint32_t bitA = 1u << layerA;
  const uint32_t bitB = 1u << layerB;
  if (ignore) {
    _ignored[layerA] |= bitB;
    _ignored[layerB] |= bitA;
  } else {
    _ignored[layerA] &= ~bitB;
    _ignored[layerB] &= ~bitA;
  }
  return true;
}

bool LayerMatrix::Ignores(int layerA, int layerB) const {
  return IsLayer(layerA) && IsLayer(layerB) && ((_ignored[layerA] >> layerB) & 1u) != 0;
}

} // namespace vb
