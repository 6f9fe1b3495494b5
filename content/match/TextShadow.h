#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vb {
class Label;
}

/// A dark copy of a label drawn just behind it, so text stays readable over the 3D scene: it copies the
/// source's text whenever that changes (the copy keeps its own colour).
class TextShadow : public vb::Component {
public:
  vb::Ref<vb::Label> _source; ///< the label shadowed
  vb::Ref<vb::Label> _shadow; ///< the copy, on this entity

protected:
  void LateUpdate() override;
};
