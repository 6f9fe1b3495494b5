#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tovi {

/// A world pose as it was drawn.
struct ReplayPose {
  vb::Vec3 position;
  vb::Quat rotation = vb::Quat::identity();

  /// The pose `t` of the way from `a` to `b` (0 to 1).
  static ReplayPose Lerp(const ReplayPose& a, const ReplayPose& b, float t);
};

/// One car as it was drawn: the car itself and what its looks turn (wheels, body roll).
struct ReplayCar {
  static constexpr size_t TIRES = 4;
  ReplayPose pose;
  std::array<vb::Quat, TIRES> tires{vb::Quat::identity(), vb::Quat::identity(), vb::Quat::identity(), vb::Quat::identity()};
  vb::Quat body = vb::Quat::identity(); ///< the body model's local rotation (its roll in turns)
  bool burst = false;                   ///< its burst flames were on
};

/// What a match looked like at one moment of game time: the ball and every car of the match, in its order.
struct ReplayFrame {
  static constexpr size_t MAX_CARS = 4;
  double time = 0; ///< game time of the moment
  ReplayPose ball;
  std::array<ReplayCar, MAX_CARS> cars{};
  uint8_t carCount = 0;
};

/// The last seconds of a match as drawn: a ring of frames taken at a steady rate of game time, the oldest
/// overwritten once it is full. Made only where a match is seen; it allocates once, at construction.
class ReplayBuffer {
public:
  /// Holds `seconds` of frames taken every `sampleSecs` (the newest frame and that much before it).
  ReplayBuffer(double seconds, double sampleSecs);

  /// True when a frame taken at game time `time` is due (the first, or a sample step after the last).
  bool IsDue(double time) const;
  /// Adds the newest frame (its time not before the last one's); the oldest goes when the ring is full.
  void Push(const ReplayFrame& frame);
  /// Forgets every frame (play started again from a faceoff: what went before is another scene).
  void Clear();

  /// Frames held.
  size_t size() const { return _count; }
  bool empty() const { return _count == 0; }
  /// Frame `index`, 0 the oldest.
  const ReplayFrame& at(size_t index) const;
  /// The oldest and the newest frame's time (0 when empty).
  double firstTime() const { return empty() ? 0 : at(0).time; }
  double lastTime() const { return empty() ? 0 : at(_count - 1).time; }
  /// The time span held.
  double seconds() const { return lastTime() - firstTime(); }
  /// The picture at game time `time`, between the two frames around it (the first or last frame outside
  /// the span held); a default frame when empty.
  ReplayFrame Sample(double time) const;

private:
  std::vector<ReplayFrame> _ring;
  size_t _start = 0; ///< index of the oldest frame
  size_t _count = 0;
  double _sampleSecs;
};

} // namespace Tovi
