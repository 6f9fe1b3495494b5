#pragma once

#include "engine/render/DrawList2D.h"

#include <cstdint>
#include <memory>

/// The floor pictures of the looks, painted in code when first uploaded (a run without a picture never
/// paints them) and mipmapped so they stay calm far away. Each covers the whole floor, in near-white
/// shades that the floor material's colour tints.
namespace PitchTextures {

/// Floor size the pictures are laid out for: the pitch between the boards and the goals' depth.
struct Floor {
  float width;  ///< along x
  float length; ///< along z
};

/// Grass mown in `bands` bands across the pitch (crossed by fainter ones) with wear in the goal mouths
/// and round the centre spot.
std::shared_ptr<vb::Texture2D> Grass(Floor floor, int bands);
/// A hard court: tiled panels, a darker run-off outside the border and painted boxes and centre circle.
std::shared_ptr<vb::Texture2D> Court(Floor floor);
/// Raked sand with drifts, churned flat in the goal mouths and round the centre.
std::shared_ptr<vb::Texture2D> Sand(Floor floor);

/// Smooth value noise in about [-1, 1], one feature per unit of `x` and `y`; the same for the same seed.
float Noise(float x, float y, uint32_t seed);

} // namespace PitchTextures
