#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/InputBindings.h"

#include <functional>
#include <optional>

namespace vb {
class Label;
}

namespace Tovi {

/// Press-to-bind for the controls screen: Listen(action, slot) waits for the next key (or pad button, for
/// the pad slot) and binds it; a key another action holds, or one the interface keeps, is refused with a
/// message naming why. While it listens, keys drive nothing on the screen.
class BindingCapture : public vb::Component {
public:
  /// The slot of an action that takes the pad button rather than a key.
  static constexpr int PAD_SLOT = vb::InputBindings::KEY_SLOTS;

  vb::Ref<vb::Label> _message;      ///< where a refusal or the prompt shows (content)
  std::function<void()> _onChanged; ///< the screen redraws its key caps (content)

  /// Waits for the key (or pad button) for one slot of an action, from the next frame on.
  void Listen(vb::InputAction action, int slot);
  /// Stops waiting (Escape); true when it was waiting.
  bool StopListening();
  /// True while waiting for a key.
  bool isListening() const { return _action.has_value(); }

protected:
  void Update() override;

private:
  void Take(int keyOrButton);
  std::optional<vb::InputAction> _action;
  int _slot = 0;
  uint64_t _fromFrame = 0;
};

} // namespace Tovi
