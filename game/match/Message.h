#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <string>
#include <vector>

namespace vb {
class Label;
class Image;
} // namespace vb

namespace Tovi {

/// A centre-screen message. Showing it activates its entity, which starts the entity's own pop-in
/// animation; that animation calls `OnMessageComplete` at its end, which hides the message again.
class Message : public vb::Component {
public:
  vb::Ref<vb::Label> _text;                      ///< the message text
  std::vector<vb::Ref<vb::Image>> _imagesToTint; ///< background images tinted with the message colour

  /// Shows `msg` in `tintColor`; a message still showing is replaced without hiding, and its animations start over.
  void ShowMessage(const std::string& msg, const vb::Color& tintColor);
  /// Hides the message; called by the message's animation at its end.
  void OnMessageComplete();
};

} // namespace Tovi
