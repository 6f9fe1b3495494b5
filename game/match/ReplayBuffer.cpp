/*
 * Keeps the last seconds of a match as drawn frames in a fixed ring and rebuilds the picture for a
 * time between two of them. A recorder asks IsDue and then calls Push; a player calls Sample,
 * which finds the neighbouring frames through at() and blends them. Push must receive times in
 * rising order, because Sample searches by time.
 */
#include "game/match/ReplayBuffer.h"

#include <algorithm>
#include <cmath>

namespace Tovi {
namespace {

ReplayCar LerpCar(const ReplayCar& a, const ReplayCar& b, float t) {
  ReplayCar car;
  car.pose = ReplayPose::Lerp(a.pose, b.pose, t);
  for (size_t i = 0; i < ReplayCar::TIRES; ++i) car.tires[i] = vb::Quat::Slerp(a.tires[i], b.tires[i], t);
  car.body = vb::Quat::Slerp(a.body, b.body, t);
  // A flag cannot be blended, so the earlier frame's value holds until the next frame is reached.
  car.burst = a.burst;
  return car;
}

} // namespace

ReplayPose ReplayPose::Lerp(const ReplayPose& a, const ReplayPose& b, float t) {
  return {vb::Vec3::LerpUnclamped(a.position, b.position, t), vb::Quat::Slerp(a.rotation, b.rotation, t)};
}

ReplayBuffer::ReplayBuffer(double seconds, double sampleSecs)
    : _ring(static_cast<size_t>(std::ceil(seconds / sampleSecs)) + 1),
      _sampleSecs(sampleSecs) {}

bool ReplayBuffer::IsDue(double time) const {
  // A hair of slack, so frames of exactly the sample step are all taken despite rounding.
  return empty() || time >= lastTime() + _sampleSecs * 0.999;
}

void ReplayBuffer::Push(const ReplayFrame& frame) {
  if (_count < _ring.size()) {
    _ring[(_start + _count) % _ring.size()] = frame;
    ++_count;
    return;
  }
  // Full: `_start` is the oldest slot, so it takes the newest frame and the next slot becomes the
  // oldest.
  _ring[_start] = frame;
  _start = (_start + 1) % _ring.size();
}

void ReplayBuffer::Clear() {
  _start = 0;
  _count = 0;
}

const ReplayFrame& ReplayBuffer::at(size_t index) const { return _ring[(_start + index) % _ring.size()]; }

ReplayFrame ReplayBuffer::Sample(double time) const {
  if (empty()) return {};
  if (time <= firstTime()) return at(0);
  if (time >= lastTime()) return at(_count - 1);
  // Frames are a sample step apart or a little more (a frame rarely lands on the step): search for the pair.
  size_t low = 0, high = _count - 1;
  // Keeps at(low).time <= time < at(high).time, so the two times differ and the division below is
  // never by zero.
  while (high - low > 1) {
    const size_t middle = (low + high) / 2;
    (at(middle).time <= time ? low : high) = middle;
  }
  const ReplayFrame& a = at(low);
  const ReplayFrame& b = at(high);
  const float t = static_cast<float>((time - a.time) / (b.time - a.time));
  ReplayFrame frame;
  frame.time = time;
  frame.ball = ReplayPose::Lerp(a.ball, b.ball, t);
  // Only cars present in both frames can be blended.
  frame.carCount = std::min(a.carCount, b.carCount);
  for (size_t i = 0; i < frame.carCount; ++i) frame.cars[i] = LerpCar(a.cars[i], b.cars[i], t);
  return frame;
}

} // namespace Tovi
