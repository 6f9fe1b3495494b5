#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vb {
class Entity;
class Selectable;
} // namespace vb

/// Shows a ring around a control while it has the keyboard or pad focus, or the pointer over it while the
/// pointer is the device in use (a mouse left resting on a button rings nothing for a keyboard or pad player,
/// whose one ring is the focus).
class FocusRing : public vb::Component {
public:
  static constexpr bool PRESENTATION = true; ///< only seen: skipped in a world without a view
  vb::Ref<vb::Selectable> _control;          ///< the control watched
  vb::Ref<vb::Entity> _ring;                 ///< shown while the control is focused

protected:
  void LateUpdate() override;
};
