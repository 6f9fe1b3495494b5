#pragma once

namespace vb {

/// A scene of match complexity: an arena with boards, goals and booster pads, 30 decorations, four
/// cars of six parts driving round (blob shadows, exhaust particles), the ball rolling round with a
/// planar shadow, and the interface: 200 plain quads and 40 labels.
class BenchScene {
public:
  static constexpr int DECORATIONS = 30; ///< shapes in the stands
  static constexpr int CARS = 4;         ///< of six parts each
  static constexpr int LABELS = 40;      ///< interface labels

  /// Builds it into the active scene of the current world.
  static void Build();
};

} // namespace vb
