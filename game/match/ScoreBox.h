#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <vector>

namespace vb {
class Entity;
class Label;
} // namespace vb

/// A team's goal pop-up: after a goal it shows the team's count as a row of point markers for a few
/// seconds, the newest marker animating in, then transitions out and hides itself.
class ScoreBox : public vb::Component {
public:
  std::vector<vb::Ref<vb::Entity>> _scoreIndicators; ///< the point markers, left to right (each may carry an image)
  float _showTime = 2.5f;                            ///< seconds the pop-up stays up
  vb::Ref<vb::Label> _title;                         ///< the team's caption; may be absent

  /// Deactivates the pop-up.
  void Hide();
  /// Activates the pop-up and starts a showing of `amt` markers.
  void ShowScore(int amt);
  /// Tints every marker image and the title.
  void SetColor(const vb::Color& c);
  /// One showing: markers, transition in, `_showTime` seconds, transition out, hide.
  vb::Sequence Do_ShowScore(int amt);
};
