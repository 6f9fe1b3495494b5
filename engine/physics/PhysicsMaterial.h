#pragma once

namespace vb {

/// How the values of two touching surfaces combine. When the two disagree, the later rule in this list wins.
enum class PhysicsMaterialCombine { Average, Minimum, Multiply, Maximum };

/// Surface properties shared by colliders (an asset held through shared_ptr).
struct PhysicsMaterial {
  float dynamicFriction = 0.6f; ///< friction coefficient while the surfaces slide
  float staticFriction = 0.6f;  ///< friction coefficient while they stick
  float bounciness = 0.0f;      ///< 0 absorbs an impact, 1 returns it in full
  PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
  PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;

  /// The material of a collider that has none.
  static const PhysicsMaterial& Default();
  /// Combines two surfaces' values under the rule that wins between their two rules.
  static float Combine(float a, PhysicsMaterialCombine ruleA, float b, PhysicsMaterialCombine ruleB);
};

} // namespace vb
