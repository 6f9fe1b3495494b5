#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vb {
class Label;
}

/// A copy of a label drawn just behind it: a dark one keeps text readable over the 3D scene, one in the
/// label's own colour a little to the side gives it weight, and a contrast copy outlines text whose colour
/// changes (dark text gets a light edge, light text a dark one). It copies the source's text whenever that
/// changes, its size and wrapping, and the colour as its kind asks.
class TextShadow : public vb::Component {
public:
  static constexpr bool PRESENTATION = true; ///< only seen: skipped in a world without a view
  /// What colour the copy takes.
  enum class Kind { Shadow, Weight, Contrast };
  vb::Ref<vb::Label> _source; ///< the label copied
  vb::Ref<vb::Label> _shadow; ///< the copy, on this entity
  Kind _kind = Kind::Shadow;  ///< Shadow keeps the copy's own colour; Weight takes the source's; Contrast its opposite

protected:
  void LateUpdate() override;
};
