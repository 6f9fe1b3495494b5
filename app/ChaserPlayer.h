#pragma once

#include "engine/input/InputState.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

#include <deque>

namespace vb {

/// A stand-in for a person at the controls: while a match is live it holds the stick towards where the
/// ball was a reaction time ago, fully deflected, through the input system's stand-in feeder, so the car
/// reads it exactly as it reads a person's stick (bursts included: a stick held straight long enough
/// bursts). It feeds from construction to destruction.
class ChaserPlayer {
public:
  /// Starts feeding, steering at the ball as it was `reactionSeconds` ago.
  explicit ChaserPlayer(double reactionSeconds);
  /// Stops feeding.
  ~ChaserPlayer();
  ChaserPlayer(const ChaserPlayer&) = delete;
  ChaserPlayer& operator=(const ChaserPlayer&) = delete;

  /// This frame's controls: the stick towards the remembered ball, or nothing outside play.
  InputState Feed();
  /// The stick that points along the ground direction `towards` when the view's up is `viewHeading`
  /// (yaw, degrees); length 1, or zero for no direction.
  static Vec2 StickTowards(const Vec3& towards, float viewHeading);

private:
  struct Sighting {
    double time = 0;
    Vec3 ball;
  };
  double _reaction;
  std::deque<Sighting> _seen; ///< the ball's positions of the last reaction time, oldest first
};

} // namespace vb
