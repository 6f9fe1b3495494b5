#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/DrawList2D.h"

#include <memory>

namespace vb {

/// Puts a plain panel and a striped coverage-mask strip on the interface overlay every frame.
class OverlayPanel : public Component {
public:
  /// Makes the stripe mask.
  OverlayPanel();

  Rect panel{24, 24, 280, 96};              ///< screen pixels, origin lower-left
  Color panelColor{0.10f, 0.20f, 0.85f, 1}; ///< opaque blue
  Rect strip{40, 40, 248, 24};              ///< inside the panel: white stripes through an Alpha8 mask
  /// Eight stripes, opaque and clear in turn.
  std::shared_ptr<Texture2D> stripes;

protected:
  void LateUpdate() override;
};

} // namespace vb
