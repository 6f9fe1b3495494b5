#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>

/// Meshes and small pictures of the arena made in code: merged pieces (so the boards draw in one
/// call), floor markings, the sky dome and the pictures for floors, nets and crowds.
namespace ArenaMeshes {

/// Adds `part`, turned by `rotation` and moved to `position`, to `into` (tinted by `tint` per vertex).
void Append(vb::Mesh& into, const vb::Mesh& part, const vb::Vec3& position, const vb::Quat& rotation = vb::Quat::identity(),
            const vb::Color& tint = vb::Color::white());

/// Flat painted lines on the floor, facing up, gathered in one mesh.
class Markings {
public:
  /// A straight line from a to b (y is ignored), `width` wide.
  void Line(const vb::Vec3& a, const vb::Vec3& b, float width);
  /// An arc round `centre` from `fromDeg` to `toDeg` (headings: 0 along +z, 90 along +x), `width` wide.
  void Arc(const vb::Vec3& centre, float radius, float fromDeg, float toDeg, float width);
  /// A filled disc.
  void Spot(const vb::Vec3& centre, float radius);
  /// The lines so far, at height `y`.
  std::shared_ptr<vb::Mesh> Finish(float y);

private:
  void Quad(const vb::Vec3& a, const vb::Vec3& b, const vb::Vec3& c, const vb::Vec3& d);
  vb::Mesh _mesh;
};

/// A dome seen from inside: `horizon` at its foot fading to `zenith` at the top, with a bright band
/// `glow` just above the horizon.
std::shared_ptr<vb::Mesh> SkyDome(float radius, const vb::Color& horizon, const vb::Color& glow, const vb::Color& zenith);

/// `count` bands along the picture's height alternating full and `dark` brightness.
std::shared_ptr<vb::Texture2D> Stripes(int count, float dark, bool smooth);
/// A `columns` by `rows` checkerboard of full and `dark` brightness (crisp squares).
std::shared_ptr<vb::Texture2D> Checker(int columns, int rows, float dark);
/// A net: thin opaque lines on a clear ground, `cells` meshes a side.
std::shared_ptr<vb::Texture2D> NetGrid(int cells);
/// A tier of spectators from a to b (on the floor), `height` tall and 3 deep, added to `into` as blocks
/// in shirt colours over the seats' blue (colours per vertex: no picture to shimmer from afar); the
/// same for the same seed.
void Crowd(vb::Mesh& into, const vb::Vec3& a, const vb::Vec3& b, float height, uint32_t seed);

} // namespace ArenaMeshes
