#pragma once

#include <array>
#include <cstdint>

namespace vb {

/// Which pairs of the 32 layers collide; every pair does until told otherwise. The matrix is symmetric.
class LayerMatrix {
public:
  /// Number of layers, 0 to LAYER_COUNT - 1.
  static constexpr int LAYER_COUNT = 32;

  /// Stops (or restarts) collisions between the two layers; layers outside 0..31 are refused.
  bool SetIgnored(int layerA, int layerB, bool ignore);
  /// True when the two layers do not collide (false for layers outside 0..31).
  bool Ignores(int layerA, int layerB) const;

private:
  std::array<uint32_t, LAYER_COUNT> _ignored{}; ///< bit b of row a: layers a and b do not collide
};

} // namespace vb
