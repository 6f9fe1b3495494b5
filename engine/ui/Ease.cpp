#include "engine/ui/Ease.h"

#include "engine/math/Mathf.h"

namespace vb {
namespace {

constexpr float BACK = 1.70158f; ///< the usual overshoot of the Back curves (about 10 %)

float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InBack(float t) { return t * t * ((BACK + 1) * t - BACK); }
/// The mirror image of an ease-in curve.
template <float (*In)(float)>
float Out(float t) {
  return 1 - In(1 - t);
}
/// An ease-in curve for the first half, its mirror for the second.
template <float (*In)(float)>
float InOut(float t) {
  return t < 0.5f ? In(2 * t) * 0.5f : 1 - In(2 - 2 * t) * 0.5f;
}

} // namespace

float Ease::Evaluate(EaseType type, float t) {
  t = Mathf::Clamp01(t);
  switch (type) {
  case EaseType::InQuad:
    return InQuad(t);
  case EaseType::OutQuad:
    return Out<InQuad>(t);
  case EaseType::InOutQuad:
    return InOut<InQuad>(t);
  case EaseType::InCubic:
    return InCubic(t);
  case EaseType::OutCubic:
    return Out<InCubic>(t);
  case EaseType::InOutCubic:
    return InOut<InCubic>(t);
  case EaseType::InBack:
    return InBack(t);
  case EaseType::OutBack:
    return Out<InBack>(t);
  default:
    return t;
  }
}

} // namespace vb
