#include "engine/physics/PhysicsMaterial.h"

#include <algorithm>

namespace vb {

const PhysicsMaterial& PhysicsMaterial::Default() {
  static const PhysicsMaterial material;
  return material;
}

float PhysicsMaterial::Combine(float a, PhysicsMaterialCombine ruleA, float b, PhysicsMaterialCombine ruleB) {
  switch (std::max(ruleA, ruleB)) {
  case PhysicsMaterialCombine::Average:
    return (a + b) * 0.5f;
  case PhysicsMaterialCombine::Minimum:
    return std::min(a, b);
  case PhysicsMaterialCombine::Multiply:
    return a * b;
  case PhysicsMaterialCombine::Maximum:
    return std::max(a, b);
  }
  return a;
}

} // namespace vb
