#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/InputState.h"
#include "engine/input/PointerTracker.h"
#include "engine/math/Rect.h"

#include <span>
#include <vector>

namespace vb {

/// The on-screen touch controls, driven by the mouse or by touch: the TouchButton and TouchStick
/// components on its active descendants feed the input device while this component is enabled.
/// Disabling it switches the controls off and lets go of whatever they held. With a device layer set,
/// the controls are for touch alone: the layer shows while the mouse or touch was the last device used
/// and hides (feeding nothing) once keys or a pad are used, until the next touch or click.
class TouchControls : public Component {
public:
  /// The entity holding the controls and their pictures, shown only for the pointer (empty: always shown).
  Ref<Entity> deviceLayer;

  /// What the controls hold this frame, given the pointers on the screen.
  InputState Feed(std::span<const PointerTracker::Pointer> pointers);
  /// A control's area, given in fractions of the screen (origin lower-left), in screen pixels now.
  static Rect PixelArea(const Rect& area);

protected:
  /// Lets go of everything the controls hold.
  void OnDisable() override;

private:
  std::vector<Entity*> _subtree; ///< scratch for Feed, kept so a frame allocates nothing
};

} // namespace vb
