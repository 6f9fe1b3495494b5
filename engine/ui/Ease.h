#pragma once

namespace vb {

/// Shapes of an animation's progress over time.
enum class EaseType { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack };

/// Easing curves: progress 0..1 over time 0..1 (the Back curves overshoot a little on their way).
class Ease {
public:
  /// The eased progress at time t (clamped to 0..1).
  static float Evaluate(EaseType type, float t);
};

} // namespace vb
