#pragma once

#include "engine/core/Component.h"
#include "engine/input/UiInput.h"

#include <optional>
#include <string>

namespace Tovi {

/// A hint that speaks of the device in use: its label shows the text of `_key` while touch or the mouse
/// drives, of `_key` + "_KEYS" for the keyboard (with the key caps of the bound left, right, up and down
/// keys as {0}..{3}, and all four grouped by key slot as {4}) and of `_key` + "_PAD" for a game
/// controller. It follows a change of device at once.
class DevicePrompt : public vb::Component {
public:
  std::string _key; ///< the touch text's key (content)

  /// The text for a device (the key caps as bound now).
  std::string TextFor(vb::UiInput::Device device) const;
  /// A key's cap as a hint shows it: the arrow keys as arrows, other keys by name ("W").
  static std::string KeyCap(int scancode);

protected:
  /// Rewrites the label when the device changed.
  void Update() override;

private:
  std::optional<vb::UiInput::Device> _shownFor;
};

} // namespace Tovi
