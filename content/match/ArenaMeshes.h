#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>

/// Meshes and small pictures of the arena made in code: merged pieces (so the boards draw in one
/// call), floor markings, the sky dome and the nets' picture.
namespace ArenaMeshes {

/// A small integer hash, so pictures and crowds look random but never touch the game's random sequence.
uint32_t Hash(uint32_t x);

/// Append without the bounds update, for a caller that adds many parts and calls MarkChanged once.
void AppendPart(vb::Mesh& into, const vb::Mesh& part, const vb::Vec3& position, const vb::Quat& rotation = vb::Quat::identity(),
                const vb::Color& tint = vb::Color::white());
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

/// Cells of the net picture along each side of a tile of NetPanel.
constexpr int NET_CELLS_PER_TILE = 3;
/// A net: thin opaque strands on a clear ground, `cells` meshes a side, mipmapped.
std::shared_ptr<vb::Texture2D> NetGrid(int cells);
/// A flat net panel centred on `centre` spanning ±`u` and ±`v`, seen from both faces, in tiles of the net
/// picture about 1.5 units a side (so its meshes stay square at any size).
void NetPanel(vb::Mesh& into, const vb::Vec3& centre, const vb::Vec3& u, const vb::Vec3& v);
/// Adds a quad centred on `centre` facing `normal`, `halfWidth` to either side and ±`up` (square to `normal`) high.
void Quad(vb::Mesh& into, const vb::Vec3& centre, float halfWidth, const vb::Vec3& up, const vb::Vec3& normal,
          const vb::Color& color, const vb::Vec2& uvMin = {0, 0}, const vb::Vec2& uvMax = {1, 1});
} // namespace ArenaMeshes
