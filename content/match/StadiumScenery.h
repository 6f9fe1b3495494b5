#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/Mesh.h"

#include <cstdint>

/// What lies round the stadium, built in code as merged meshes coloured per vertex: the ground, far hills,
/// trees, a city skyline with lit windows, the sea, and in the sky clouds, stars and the sun.
namespace StadiumScenery {

/// The level ground round the arena just under the floor, from the rim of the rectangle `hole` (half sizes
/// along x and z, the floor it leaves alone) out to `radius`, `near` at the hole fading to `far`.
void Ground(vb::Mesh& solid, const vb::Vec3& hole, float radius, const vb::Color& near, const vb::Color& far);
/// A ring of low hills at `radius` fading from `foot` to `crest` (unlit: far away, they take the haze's colour).
void Hills(vb::Mesh& glow, float radius, float height, const vb::Color& foot, const vb::Color& crest, uint32_t seed);
/// Round-topped trees scattered in a ring between the two radii.
void Trees(vb::Mesh& solid, float inner, float outer, int count, const vb::Color& leaves, uint32_t seed);
/// Tower blocks in a ring between the two radii; where `window` is not clear, lit windows on the faces towards the arena.
void Skyline(vb::Mesh& solid, vb::Mesh& glow, float inner, float outer, int count, const vb::Color& wall, const vb::Color& window,
             uint32_t seed);
/// Puffy clouds on the sky dome at `radius`, for a soft-dot picture and a blended material.
void Clouds(vb::Mesh& blended, float radius, int count, const vb::Color& color, uint32_t seed);
/// Small bright points over the upper sky.
void Stars(vb::Mesh& glow, float radius, int count, uint32_t seed);
/// A disc facing the arena from `direction` (towards it), `size` across, in the sky at `radius`.
void Disc(vb::Mesh& glow, const vb::Vec3& direction, float radius, float size, const vb::Color& color);
/// The sea from a square shore `shore` from the middle out to `radius`: a foam line at the shore, `near` water
/// fading to `far` at the horizon.
void Sea(vb::Mesh& glow, float shore, float radius, const vb::Color& near, const vb::Color& far);

} // namespace StadiumScenery
