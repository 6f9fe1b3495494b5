#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vb {
class TouchControls;
}

namespace Tovi {

/// The shared base of pop-up screens: shows and hides its entity with a click, optionally closing with
/// the entity's out-transition, and switches the on-screen touch controls off while it is up.
class GenericScreen : public vb::Component {
public:
  bool _useTransitionForClose = false;               ///< close by the out-transition instead of at once
  vb::Ref<vb::TouchControls> _touchManagerToDisable; ///< switched off while the screen is shown (none: nothing)

  /// Shows or hides the screen.
  virtual void Show(bool show);
  /// True while the screen is up (shown and not closed by its transition).
  bool isShown() const;
};

} // namespace Tovi
