#pragma once

#include "engine/core/Component.h"

namespace vb {

/// The plain part of an interface load like the match screens': 200 quads (panels and bars, some
/// pulsing) put on the overlay every frame.
class BenchHud : public Component {
public:
  static constexpr int QUADS = 200; ///< plain panels and bars

protected:
  void LateUpdate() override;
};

} // namespace vb
