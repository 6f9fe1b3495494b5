#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace vb {

class Label;

/// Rewrites its labels every frame with the running clock, as a match's timer and score labels do.
class BenchClock : public Component {
public:
  std::vector<Ref<Label>> labels; ///< rewritten each frame

protected:
  void Update() override;
};

} // namespace vb
