#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>
#include <vector>

/// The stands round the arena built in code: rows of seats rising away from the pitch, the crowd on them,
/// roofs, light rigs and floodlight masts, all merged into a few meshes coloured per vertex.
namespace StadiumStands {

/// One straight stand.
struct Shape {
  vb::Vec3 from, to;        ///< ends of the front edge of the first row, on the floor
  int rows = 10;            ///< rows of seats
  float baseHeight = 2.2f;  ///< height of the first row's step
  float rowDepth = 1.3f;    ///< how far each row reaches back
  float rowRise = 0.7f;     ///< how much higher each row stands than the one before
  bool scaffold = false;    ///< thin planks on poles (see-through) instead of solid concrete steps
  vb::Vec3 along() const;   ///< unit, from `from` to `to`
  vb::Vec3 outward() const; ///< unit, level, away from the middle of the arena
  float length() const;
  /// The point `back` units behind the front edge, `side` units from its middle, `up` above the floor.
  vb::Vec3 At(float side, float back, float up) const;
  /// Height of row `row`'s step.
  float StepHeight(int row) const { return baseHeight + rowRise * static_cast<float>(row); }
  /// Height of the top step.
  float topHeight() const { return StepHeight(rows - 1); }
  /// Depth of the seating, front edge to the back of the last row.
  float depth() const { return rowDepth * static_cast<float>(rows); }
};

/// Colours of the stands' structure.
struct Palette {
  vb::Color steps;    ///< concrete or planks
  vb::Color seats[2]; ///< seat colours, row by row
  vb::Color back;     ///< the back wall
};

/// Whom a stand's crowd is painted from: everyone's colours, or mostly one side's fans.
enum class Fans { Mixed, User, Cpu };

/// The crowd's picture: strips of spectators in shirts of `shirts` (or mostly `user` or `cpu` for a side's
/// fans) on `seats`, seen from the front and from above, painted when first uploaded.
std::shared_ptr<vb::Texture2D> CrowdPicture(std::vector<vb::Color> shirts, const vb::Color& user, const vb::Color& cpu,
                                            const vb::Color& seats);

/// The steps, seat rows and back wall of a stand.
void Stand(vb::Mesh& solid, const Shape& shape, const Palette& palette);
/// A band of light boards along the front of a stand, in sections alternating `a` and `b`.
void FrontBoards(vb::Mesh& glow, const Shape& shape, const vb::Color& a, const vb::Color& b);
/// The spectators of a stand as strips of the crowd picture, a few to a quad, each strip in one of
/// `groups` chosen by `seed` (the same for the same seed).
void Crowd(vb::Mesh* groups, int groupCount, const Shape& shape, Fans fans, uint32_t seed);
/// A flat roof over a stand on columns at its back, with a fascia along its front edge.
void Roof(vb::Mesh& solid, const Shape& shape, const vb::Color& top, const vb::Color& under, const vb::Color& fascia);
/// A lattice beam along the front of a stand's roof with a row of lamps facing the pitch.
void LightRig(vb::Mesh& solid, vb::Mesh& glow, const Shape& shape, float height, const vb::Color& steel, const vb::Color& lamp);
/// A floodlight mast at `foot` whose bank of lamps faces `target`.
void Mast(vb::Mesh& solid, vb::Mesh& glow, const vb::Vec3& foot, float height, const vb::Vec3& target, const vb::Color& steel,
          const vb::Color& lamp);

} // namespace StadiumStands
