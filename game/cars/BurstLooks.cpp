/*
 * Maps a car's forward speed to trail and roar values, blending each between its two ends with one
 * shared strength.
 */
#include "game/cars/BurstLooks.h"

#include "engine/math/Mathf.h"

namespace Tovi {
namespace {

struct Range {
  float start, top;
  float At(float strength) const { return vb::Mathf::Lerp(start, top, strength); }
};

constexpr Range TRAIL_WIDTH{0.25f, 0.85f};
constexpr Range TRAIL_ALPHA{0.35f, 0.9f};
constexpr Range TRAIL_SECS{0.12f, 0.45f};
constexpr Range VOLUME{0.06f, 0.32f};
constexpr Range PITCH{0.75f, 1.45f};

} // namespace

BurstLooks BurstLooks::At(float speed, float topSpeed) {
  // A top speed of 0 or less gives strength 0 instead of a division by zero; 15 of 20 m/s gives
  // 0.75, hence a trail width of 0.7.
  const float strength = topSpeed > 0 ? vb::Mathf::Clamp01(speed / topSpeed) : 0.0f;
  return {.strength = strength,
          .trailWidth = TRAIL_WIDTH.At(strength),
          .trailAlpha = TRAIL_ALPHA.At(strength),
          .trailSecs = TRAIL_SECS.At(strength),
          .volume = VOLUME.At(strength),
          .pitch = PITCH.At(strength)};
}

} // namespace Tovi
