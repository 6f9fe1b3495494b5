#pragma once

#include <string_view>

namespace vb {

/// Implemented by components that hear the named events of a ClipAnimation on the same entity.
class ClipEventListener {
public:
  virtual ~ClipEventListener() = default;
  /// Called when the clip passes an event's time.
  virtual void OnClipEvent(std::string_view name) = 0;
};

} // namespace vb
