#include "engine/render/Gradient.h"

namespace vb {

Color Gradient::Evaluate(float t) const {
  if (keys.empty()) return Color::white();
  if (t <= keys.front().time) return keys.front().color;
  for (size_t i = 1; i < keys.size(); ++i) {
    const GradientKey& a = keys[i - 1];
    const GradientKey& b = keys[i];
    if (t <= b.time) return b.time > a.time ? Color::Lerp(a.color, b.color, (t - a.time) / (b.time - a.time)) : b.color;
  }
  return keys.back().color;
}

} // namespace vb
