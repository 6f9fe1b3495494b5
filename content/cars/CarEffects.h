#pragma once

#include "engine/core/EntityTemplate.h"
#include "engine/math/Vec3.h"

#include <string>

namespace vb {
class Entity;
class Transform;
} // namespace vb

/// The small effect objects of a car: flames, shadow, skid marks and the crash burst; and the goal blast.
namespace CarEffects {

/// A burst flame blowing backwards out of an exhaust at `at` (local to `parent`); it plays only when told.
vb::Entity& BurstFlame(vb::Transform& parent, const vb::Vec3& at);
/// A glowing ribbon laid behind an exhaust at `at` (local to `parent`) while the car bursts; it starts not laying.
vb::Entity& BurstTrail(vb::Transform& parent, const vb::Vec3& at);
/// A soft dark blob on the floor under a car, `scale` its half-width (x) and half-length (z).
vb::Entity& Shadow(vb::Transform& parent, const vb::Vec3& scale);
/// Skid marks of one car: dark ribbons `width` wide that fade in a few seconds and are then laid again.
vb::EntityTemplate SkidTemplate(float width);
/// Sparks and a puff of dust, shown where a car hits something; starts inactive.
vb::Entity& Crash(const std::string& name);
/// A goal's explosion: a flash, sparks flying out and a ring widening along the floor (its `Shockwave`
/// waits to be started); the whole removes itself after a few seconds.
vb::EntityTemplate GoalBlastTemplate();

} // namespace CarEffects
