/*
 * Appends the far surroundings of the arena to meshes the caller passes in, so several kinds of
 * scenery can share one mesh. Ground, sea and hills are rings of vertex pairs stitched by
 * JoinPairs; trees, buildings, clouds and stars are scattered round the origin. The scatter comes
 * from hashes of the seed and an index instead of a running random generator, so the same
 * arguments give the same scenery.
 */
#include "content/match/StadiumScenery.h"

#include "content/match/ArenaMeshes.h"
#include "content/match/PitchTextures.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace StadiumScenery {
namespace {

// Steps of 3.75 degrees. The ring loops add one pair more than this, at 360 degrees, because
// JoinPairs reads the pair after each step.
constexpr int SEGMENTS = 96;

// Maps the low 16 bits to 0 to 1, both ends included. Callers shift one hash to draw several
// values; shifts less than 16 apart share bits, so those values are not independent, and changing
// a shift rearranges the scenery.
float Unit(uint32_t bits) { return static_cast<float>(bits & 0xFFFF) / 65535.0f; }

/// The level direction at `heading` degrees (0 along +z, 90 along +x).
vb::Vec3 Heading(float degrees) {
  const float a = degrees * vb::Mathf::Deg2Rad;
  return {std::sin(a), 0, std::cos(a)};
}

/// The direction at `heading` and `elevation` degrees.
vb::Vec3 SkyDirection(float heading, float elevation) {
  const float e = elevation * vb::Mathf::Deg2Rad;
  return Heading(heading) * std::cos(e) + vb::Vec3(0, std::sin(e), 0);
}

uint32_t Seeded(uint32_t seed, int k) { return ArenaMeshes::Hash(seed * 48271U + static_cast<uint32_t>(k)); }

/// Triangles joining the vertex pairs from `first` on, each pair to the next (front faces as the ground's).
void JoinPairs(vb::Mesh& into, uint32_t first) {
  for (uint32_t s = 0; s < SEGMENTS; ++s) {
    // Needs SEGMENTS + 1 pairs from `first` on. The order within a pair decides which way the
    // faces look, so swapping the two vertices in a caller turns its surface over.
    const uint32_t a = first + 2 * s, b = a + 1, c = a + 2, d = a + 3;
    into.indices.insert(into.indices.end(), {a, b, d, a, d, c});
  }
}

/// The point at `heading` on the rim of a level, origin-centred rectangle of half sizes `half` (x and z).
vb::Vec3 OnRectangle(const vb::Vec3& heading, const vb::Vec3& half) {
  // The nearer of the x and z sides is the one the ray meets: at 45 degrees with half sizes 30 and
  // 61 the distances are 42.4 and 86.3, giving the point (30, 0, 30). A heading parallel to a side
  // gets 1e9 for it, so the other side wins without a division by zero.
  const float along = std::min(std::abs(heading.x) > 1e-4f ? half.x / std::abs(heading.x) : 1e9f,
                               std::abs(heading.z) > 1e-4f ? half.z / std::abs(heading.z) : 1e9f);
  return heading * along;
}

/// A level band at height `y` from the rim of the rectangle `hole` (half sizes; zero: a point) out to the
/// circle of `radius`, each rim in its own colour (front faces up).
void Band(vb::Mesh& into, const vb::Vec3& hole, float radius, float y, const vb::Color& innerColor, const vb::Color& outerColor) {
  const auto first = static_cast<uint32_t>(into.vertices.size());
  for (int s = 0; s <= SEGMENTS; ++s) {
    const vb::Vec3 d = Heading(360.0f * static_cast<float>(s) / SEGMENTS);
    for (const auto& [p, color] : {std::pair{OnRectangle(d, hole), innerColor}, std::pair{d * radius, outerColor}}) {
      into.vertices.push_back(p + vb::Vec3(0, y, 0));
      into.normals.push_back(vb::Vec3::up());
      into.uvs.push_back({});
      into.colors.push_back(color);
    }
  }
  JoinPairs(into, first);
}

} // namespace

void Ground(vb::Mesh& solid, const vb::Vec3& hole, float radius, const vb::Color& near, const vb::Color& far) {
  Band(solid, hole, radius, -0.05f, near, far);
}

void Hills(vb::Mesh& glow, float radius, float height, const vb::Color& foot, const vb::Color& crest, uint32_t seed) {
  const auto first = static_cast<uint32_t>(glow.vertices.size());
  for (int s = 0; s <= SEGMENTS; ++s) {
    const float heading = 360.0f * static_cast<float>(s) / SEGMENTS;
    const float t = heading / 30.0f;
    // The noise weights add up to 0.45, so crests stay between 0.1 and 1 times `height`.
    const float top =
        height * (0.55f + 0.3f * PitchTextures::Noise(t, 0.5f, seed) + 0.15f * PitchTextures::Noise(t * 3, 2.5f, seed));
    const vb::Vec3 d = Heading(heading);
    // The foot goes down to -2, below the ground's -0.05, so no gap shows under the hills.
    for (const auto& [y, color] : {std::pair{-2.0f, foot}, std::pair{top, crest}}) {
      glow.vertices.push_back(d * radius + vb::Vec3(0, y, 0));
      glow.normals.push_back(-d);
      glow.uvs.push_back({});
      glow.colors.push_back(color);
    }
  }
  JoinPairs(glow, first); // foot before crest: the faces look inwards
}

void Trees(vb::Mesh& solid, float inner, float outer, int count, const vb::Color& leaves, uint32_t seed) {
  const auto crown = vb::MeshBuilder::Sphere(1, 7, 5);
  const auto trunk = vb::MeshBuilder::Cylinder(0.5f, 1, 6);
  for (int k = 0; k < count; ++k) {
    const uint32_t h = Seeded(seed, k);
    const vb::Vec3 foot = Heading(Unit(h) * 360.0f) * vb::Mathf::Lerp(inner, outer, Unit(h >> 16));
    const float size = 4 + 4 * Unit(h >> 8);
    const float shade = 0.8f + 0.3f * Unit(h >> 4);
    ArenaMeshes::AppendPart(solid, *trunk, foot + vb::Vec3(0, size * 0.5f, 0), vb::Quat::identity(), {0.4f, 0.3f, 0.2f, 1});
    // A copy, because scaling the shared crown in place would add up from tree to tree.
    vb::Mesh scaled = *crown;
    for (vb::Vec3& v : scaled.vertices) v = vb::Vec3(v.x * size, v.y * size * 1.2f, v.z * size);
    ArenaMeshes::AppendPart(solid, scaled, foot + vb::Vec3(0, size * 1.8f, 0), vb::Quat::identity(),
                            leaves * vb::Color(shade, shade, shade, 1));
  }
}

void Skyline(vb::Mesh& solid, vb::Mesh& glow, float inner, float outer, int count, const vb::Color& wall, const vb::Color& window,
             uint32_t seed) {
  constexpr float FLOOR = 3.2f, BAY = 2.6f; // window rows and columns
  for (int k = 0; k < count; ++k) {
    const uint32_t h = Seeded(seed, k);
    // Each building has its own slot of the circle and strays over at most 0.8 of it: with a count
    // of 10, building 3 stands between 108 and 136.8 degrees.
    const float heading = 360.0f * (static_cast<float>(k) + 0.8f * Unit(h)) / static_cast<float>(count);
    const vb::Vec3 toward = -Heading(heading);
    const vb::Vec3 centre = Heading(heading) * vb::Mathf::Lerp(inner, outer, Unit(h >> 16));
    // Heights run from 20 to 90; multiplying two values keeps tall towers rare (0.5 and 0.5 give
    // 37.5).
    const vb::Vec3 size{14 + 16 * Unit(h >> 5), 20 + 70 * Unit(h >> 11) * Unit(h >> 3), 14 + 10 * Unit(h >> 9)};
    const vb::Quat facing = vb::Quat::LookRotation(toward);
    const float shade = 0.75f + 0.35f * Unit(h >> 7);
    ArenaMeshes::AppendPart(solid, *vb::MeshBuilder::Box(size), centre + vb::Vec3(0, size.y * 0.5f, 0), facing,
                            wall * vb::Color(shade, shade, shade, 1));
    if (window.a <= 0) continue;
    // Windows sit 0.05 in front of the wall, since quads in the same plane would flicker against
    // it.
    const vb::Vec3 face = centre + toward * (size.z * 0.5f + 0.05f);
    const int columns = static_cast<int>(size.x / BAY), rows = static_cast<int>(size.y / FLOOR);
    // Starts at 1 to leave street level without windows. A height of 40 gives 12 rows, so the
    // highest window is centred at 11 * 3.2 = 35.2.
    for (int row = 1; row < rows; ++row)
      for (int column = 0; column < columns; ++column) {
        const uint32_t lit = ArenaMeshes::Hash(h + static_cast<uint32_t>(row * 131 + column));
        if (Unit(lit) > 0.35f) continue;
        const float side = (static_cast<float>(column) + 0.5f) * BAY - size.x * 0.5f;
        const float warm = 0.7f + 0.3f * Unit(lit >> 16);
        ArenaMeshes::Quad(glow, face + facing * vb::Vec3(side, 0, 0) + vb::Vec3(0, FLOOR * static_cast<float>(row), 0), 0.7f,
                          {0, 0.9f, 0}, toward, window * vb::Color(warm, warm, warm, 1));
      }
  }
}

void Clouds(vb::Mesh& blended, float radius, int count, const vb::Color& color, uint32_t seed) {
  for (int k = 0; k < count; ++k) {
    const uint32_t h = Seeded(seed, k);
    const float heading = 360.0f * (static_cast<float>(k) + 0.6f * Unit(h)) / static_cast<float>(count);
    const float elevation = 6 + 22 * Unit(h >> 16) * Unit(h >> 8);
    const float width = 40 + 50 * Unit(h >> 4);
    // A cloud is a row of soft puffs, bigger in the middle, with a greyer underside.
    const int puffs = 5 + static_cast<int>(h % 4);
    for (int p = 0; p < puffs; ++p) {
      // An angle in radians from -0.06 to 0.06, hence the conversion to degrees below. `swell` is
      // then 1 in the middle and 0.64 at the ends. With at least five puffs the divisor can't be
      // zero.
      const float along = (static_cast<float>(p) / static_cast<float>(puffs - 1) - 0.5f) * 0.12f;
      const float swell = 1.0f - std::abs(along) * 6.0f;
      const vb::Vec3 dir = SkyDirection(heading + along / vb::Mathf::Deg2Rad, elevation + 1.5f * swell);
      const float puff = width * (0.25f + 0.2f * swell) * (0.8f + 0.4f * Unit(ArenaMeshes::Hash(h + static_cast<uint32_t>(p))));
      const vb::Color shade = vb::Color::Lerp(color * vb::Color(0.82f, 0.84f, 0.9f, 1), color, 0.4f + 0.6f * swell);
      ArenaMeshes::Quad(blended, dir * radius, puff, vb::Vec3(0, puff * 0.6f, 0), -dir, shade);
    }
  }
}

void Stars(vb::Mesh& glow, float radius, int count, uint32_t seed) {
  for (int k = 0; k < count; ++k) {
    const uint32_t h = Seeded(seed, k);
    // Drawing the sine of the elevation evenly spreads stars evenly over the dome; drawing the
    // angle itself would crowd them overhead. The lowest stand at about 8.6 degrees.
    const float elevation = std::asin(0.15f + 0.85f * Unit(h >> 16)) / vb::Mathf::Deg2Rad;
    const vb::Vec3 dir = SkyDirection(Unit(h) * 360.0f, elevation);
    const float bright = 0.55f + 0.45f * Unit(h >> 5);
    // World up with its part along `dir` removed, so the quad stands square to the line from the
    // origin.
    const vb::Vec3 up = vb::Vec3::Cross(dir, vb::Vec3::Cross(vb::Vec3::up(), dir)).normalized() * 0.9f;
    ArenaMeshes::Quad(glow, dir * radius, 0.9f, up, -dir, {bright, bright, bright * 1.05f, 1});
  }
}

void Disc(vb::Mesh& glow, const vb::Vec3& direction, float radius, float size, const vb::Color& color) {
  const vb::Vec3 dir = direction.normalized();
  // Turns the cylinder's axis towards the origin, so its round end is what shows; `size` is the
  // diameter.
  ArenaMeshes::AppendPart(glow, *vb::MeshBuilder::Cylinder(size * 0.5f, 0.1f, 32), dir * radius,
                          vb::Quat::FromToRotation(vb::Vec3::up(), -dir), color);
}

void Sea(vb::Mesh& glow, float shore, float radius, const vb::Color& near, const vb::Color& far) {
  const vb::Vec3 beach{shore, 0, shore};
  // Both bands lie at -0.3, under Ground's -0.05, so ground drawn over the same area hides the
  // water from above.
  Band(glow, beach, shore + 3, -0.3f, {1, 1, 1, 1}, near);
  Band(glow, beach + vb::Vec3(3, 0, 3), radius, -0.3f, near, far);
}

} // namespace StadiumScenery
