/*
 * Builds each part of a stand from boxes, quads and cylinders that are appended to meshes the
 * caller owns. A part is placed through Shape::At, in a frame of side, back and up, so one piece
 * of code serves a stand on whichever side of the arena. CrowdPicture and Crowd never call each
 * other but share the strip layout set by the constants below: the first paints people into cells
 * of a texture, the second cuts texture coordinates by the same numbers. The variety comes from
 * hashes of row, section, strip and person, so the same input gives the same result.
 */
#include "content/match/StadiumStands.h"

#include "content/match/ArenaMeshes.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace StadiumStands {
namespace {

constexpr float SEAT_SPACING = 0.7f; // between neighbours in a row
// The crowd picture: strips of people, each strip a front view over a top view, in VARIANTS strips per kind of fans.
constexpr int PEOPLE_PER_STRIP = 32;
// With seats 0.7 apart, a quad of six people is about 4.2 units wide and shows 6/32 = 0.1875 of a
// strip's width.
constexpr int PEOPLE_PER_QUAD = 6;
constexpr int PERSON_PIXELS = 16;
constexpr int FRONT_PIXELS = 32;
constexpr int TOP_PIXELS = 16;
constexpr int STRIP_PIXELS = FRONT_PIXELS + TOP_PIXELS;
constexpr int VARIANTS = 3;
// The 3 is the number of values in Fans. CrowdPicture gets the kind back as strip / VARIANTS and
// Crowd multiplies by VARIANTS, so a new kind needs this raised and the enum kept gapless from 0.
constexpr int STRIPS = 3 * VARIANTS;
const vb::Color SKIN[] = {{0.96f, 0.8f, 0.66f, 1}, {0.84f, 0.62f, 0.46f, 1}, {0.6f, 0.42f, 0.3f, 1}, {0.4f, 0.28f, 0.2f, 1}};

const vb::Color HAIR[] = {{0.12f, 0.09f, 0.07f, 1}, {0.35f, 0.22f, 0.12f, 1}, {0.75f, 0.6f, 0.35f, 1}, {0.2f, 0.2f, 0.22f, 1}};

// Takes the lowest 8 bits, so callers shift the hash first to draw a different value; both 0 and 1
// can come out.
float Unit(uint32_t bits) { return static_cast<float>(bits & 0xFF) / 255.0f; }

/// One painted spectator.
struct Spectator {
  bool present = true;
  vb::Color shirt, skin, hair;
  int width = 12;  ///< shoulders, pixels
  int height = 18; ///< body, pixels
};

// Writes four bytes, RGBA, with alpha forced to opaque. There is no bounds check, so x and y must
// lie inside the picture.
void Put(std::vector<uint8_t>& pixels, int width, int x, int y, const vb::Color& color) {
  uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  const float channels[] = {color.r, color.g, color.b, 1};
  for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(std::lround(vb::Mathf::Clamp01(channels[k]) * 255.0f));
}

/// Paints one spectator's cell: the front view (body and head) below, the view from above (shoulders and
/// the top of the head) over it; around them the seats.
void PaintSpectator(std::vector<uint8_t>& pixels, int width, int left, int bottom, const Spectator& who, const vb::Color& seats) {
  const float mid = PERSON_PIXELS * 0.5f;
  for (int y = 0; y < STRIP_PIXELS; ++y)
    for (int x = 0; x < PERSON_PIXELS; ++x) {
      // Measured from pixel centres: px runs from -7.5 to 7.5 about the cell's middle, py from 0.5
      // to 47.5 upwards.
      const float px = static_cast<float>(x) + 0.5f - mid, py = static_cast<float>(y) + 0.5f;
      vb::Color color = seats * vb::Color(0.7f, 0.7f, 0.7f, 1); // in the shade of the row behind
      if (who.present && y < FRONT_PIXELS) {
        const float headY = static_cast<float>(who.height) + 4.5f;
        // Negative inside the body. Over its top 3 pixels each side draws in by a pixel per pixel:
        // with width 12 and height 18 the half width is 6 at py 14.5 and 3.5 at py 17.5, which
        // rounds the shoulders.
        const float shoulder =
            std::abs(px) - static_cast<float>(who.width) * 0.5f + std::max(0.0f, py - static_cast<float>(who.height) + 3);
        // The head is tested before the body so that it wins where they touch. Hair starts 1.5
        // pixels above the head's centre.
        if (std::hypot(px, py - headY) < 4.6f)
          color = py > headY + 1.5f ? who.hair : who.skin;
        else if (py < static_cast<float>(who.height) && shoulder < 0)
          color = who.shirt * vb::Color(1 - py / 90, 1 - py / 90, 1 - py / 90, 1);
      } else if (who.present) {
        // Recentres on the upper 16 pixels, whose middle is at py 40. The shoulders are an ellipse
        // 5 pixels deep to either side, under a round head.
        const float ty = py - FRONT_PIXELS - TOP_PIXELS * 0.5f;
        if (std::hypot(px, ty) < 3.6f)
          color = who.hair;
        else if (std::hypot(px / (static_cast<float>(who.width) * 0.5f), ty / 5.0f) < 1)
          color = who.shirt * vb::Color(0.85f, 0.85f, 0.85f, 1);
      }
      // Every pixel of the cell is written, so an absent spectator leaves plain seat colour.
      Put(pixels, width, left + x, bottom + y, color);
    }
}

// Turns a part's local z outward, so box sizes read as length along the stand, height, then depth.
vb::Quat Facing(const Shape& shape) { return vb::Quat::LookRotation(shape.outward()); }

void Block(vb::Mesh& into, const Shape& shape, const vb::Vec3& size, const vb::Vec3& centre, const vb::Color& color) {
  ArenaMeshes::AppendPart(into, *vb::MeshBuilder::Box(size), centre, Facing(shape), color);
}

/// A square bar from a to b.
void Beam(vb::Mesh& into, const vb::Vec3& a, const vb::Vec3& b, float thickness, const vb::Color& color) {
  // The box is built along z and turned onto the line, so a and b must be apart for it to have a
  // direction.
  const vb::Vec3 along = b - a;
  ArenaMeshes::AppendPart(into, *vb::MeshBuilder::Box({thickness, thickness, along.magnitude()}), (a + b) * 0.5f,
                          vb::Quat::LookRotation(along.normalized()), color);
}

/// The faces of a concrete step that can be seen: its riser above the row in front, its tread and its two ends.
void Step(vb::Mesh& solid, const Shape& shape, int row, const vb::Color& color) {
  // Row 0 has no row in front, so its riser starts at the floor. With the default sizes row 1
  // rises from 2.2 to 2.9.
  const float height = shape.StepHeight(row), below = row > 0 ? shape.StepHeight(row - 1) : 0.0f;
  const float back = shape.rowDepth * static_cast<float>(row), half = shape.length() * 0.5f;
  const vb::Vec3 out = shape.outward(), up = vb::Vec3::up();
  ArenaMeshes::Quad(solid, shape.At(0, back, (below + height) * 0.5f), half, up * ((height - below) * 0.5f), -out, color);
  ArenaMeshes::Quad(solid, shape.At(0, back + shape.rowDepth * 0.5f, height), half, out * (shape.rowDepth * 0.5f), up, color);
  // The ends reach down to the floor, not just to the row below, and together close the stand's
  // sides.
  for (float end : {-1.0f, 1.0f})
    ArenaMeshes::Quad(solid, shape.At(end * half, back + shape.rowDepth * 0.5f, height * 0.5f), shape.rowDepth * 0.5f,
                      up * (height * 0.5f), shape.along() * end, color * vb::Color(0.85f, 0.85f, 0.85f, 1));
}

/// Positions along a stand every `spacing` units, from one end to the other.
std::vector<float> Stations(const Shape& shape, float spacing) {
  // Rounds to a whole number of gaps and stretches them to fit: length 30 at spacing 8 gives 4
  // gaps of 7.5, so 5 stations from -15 to 15. At least both ends come back, which lets callers
  // divide by size - 1.
  const int count = std::max(1, static_cast<int>(std::lround(shape.length() / spacing)));
  std::vector<float> sides;
  for (int k = 0; k <= count; ++k) sides.push_back(shape.length() * (static_cast<float>(k) / static_cast<float>(count) - 0.5f));
  return sides;
}

} // namespace

vb::Vec3 Shape::along() const { return (to - from).normalized(); }

vb::Vec3 Shape::outward() const {
  // A quarter turn of the direction, flipped if it points at the origin, which is taken as the
  // arena's middle. An edge from (-10, 0, 20) to (10, 0, 20) first gives (0, 0, -1), then (0, 0,
  // 1). Swapping the ends reverses along() but not this.
  const vb::Vec3 a = along();
  vb::Vec3 out{a.z, 0, -a.x};
  if (vb::Vec3::Dot(out, (from + to) * 0.5f) < 0) out = -out;
  return out;
}

float Shape::length() const { return (to - from).magnitude(); }

// A negative `back` lies in front of the first row, over the pitch side; boards, roof edge and
// lamps use that.
vb::Vec3 Shape::At(float side, float back, float up) const {
  return (from + to) * 0.5f + along() * side + outward() * back + vb::Vec3(0, up, 0);
}

void Stand(vb::Mesh& solid, const Shape& shape, const Palette& palette) {
  const float length = shape.length();
  const vb::Color poles = palette.steps * vb::Color(0.55f, 0.55f, 0.6f, 1);
  for (int row = 0; row < shape.rows; ++row) {
    const float height = shape.StepHeight(row);
    const float back = shape.rowDepth * static_cast<float>(row);
    const float shade = row % 2 ? 0.93f : 1.0f;
    if (shape.scaffold) {
      // The plank is 0.14 thick and centred 0.07 lower, so its top is level with StepHeight, where
      // seats and crowd are placed.
      Block(solid, shape, {length, 0.14f, shape.rowDepth}, shape.At(0, back + shape.rowDepth * 0.5f, height - 0.07f),
            palette.steps * vb::Color(shade, shade, shade, 1));
      // Poles stand under every second row, and under the last one whatever its number: 9 rows get
      // them at 1, 3, 5, 7 and 8.
      if (row % 2 == 1 || row == shape.rows - 1)
        for (float side : Stations(shape, 5))
          Block(solid, shape, {0.16f, height, 0.16f}, shape.At(side, back + shape.rowDepth - 0.1f, height * 0.5f), poles);
    } else {
      Step(solid, shape, row, palette.steps * vb::Color(shade, shade, shade, 1));
    }
    // The seats: their backs towards the pitch and their tops.
    const vb::Color seat = palette.seats[row % 2];
    ArenaMeshes::Quad(solid, shape.At(0, back + shape.rowDepth - 0.43f, height + 0.16f), length * 0.5f, {0, 0.16f, 0},
                      -shape.outward(), seat);
    // Spans 0.43 to 0.07 before the row's back edge, so its front edge meets the top of the
    // upright quad above the step.
    ArenaMeshes::Quad(solid, shape.At(0, back + shape.rowDepth - 0.25f, height + 0.32f), length * 0.5f, shape.outward() * 0.18f,
                      vb::Vec3::up(), seat);
  }
  if (shape.scaffold) {
    // A rail along the top row instead of a wall.
    Block(solid, shape, {length, 0.12f, 0.12f}, shape.At(0, shape.depth() - 0.05f, shape.topHeight() + 1.1f), palette.back);
    return;
  }
  // The wall stands on the floor and ends 2.5 above the top step: 8.5 + 2.5 = 11 for the default
  // shape.
  const float wall = shape.topHeight() + 2.5f;
  Block(solid, shape, {length + 0.6f, wall, 0.5f}, shape.At(0, shape.depth() + 0.25f, wall * 0.5f), palette.back);
}

void FrontBoards(vb::Mesh& glow, const Shape& shape, const vb::Color& a, const vb::Color& b) {
  const std::vector<float> stations = Stations(shape, 8);
  const float each = shape.length() / static_cast<float>(stations.size() - 1);
  for (size_t k = 0; k + 1 < stations.size(); ++k) {
    const float side = (stations[k] + stations[k + 1]) * 0.5f;
    // Each board is 0.2 shorter than its section to leave a gap, and its back stays 0.01 clear of
    // the first riser so the two surfaces don't coincide.
    Block(glow, shape, {each - 0.2f, 0.9f, 0.1f}, shape.At(side, -0.06f, shape.baseHeight - 0.6f), k % 2 ? b : a);
  }
}

std::shared_ptr<vb::Texture2D> CrowdPicture(std::vector<vb::Color> shirts, const vb::Color& user, const vb::Color& cpu,
                                            const vb::Color& seats) {
  auto picture = std::make_shared<vb::Texture2D>();
  picture->width = PEOPLE_PER_STRIP * PERSON_PIXELS;
  picture->height = STRIPS * STRIP_PIXELS;
  picture->mipmaps = true;
  // The painter runs after this function has returned, so it holds its own copies. `shirts` must
  // not be empty, since its size is used as a divisor below.
  picture->paint = [shirts = std::move(shirts), user, cpu, seats, width = picture->width](std::vector<uint8_t>& pixels) {
    pixels.assign(static_cast<size_t>(width) * STRIPS * STRIP_PIXELS * 4, 0);
    for (int strip = 0; strip < STRIPS; ++strip)
      for (int person = 0; person < PEOPLE_PER_STRIP; ++person) {
        const auto fans = static_cast<Fans>(strip / VARIANTS);
        // 977 exceeds the people in a strip, so no two cells share a hash input.
        const uint32_t h = ArenaMeshes::Hash(static_cast<uint32_t>(strip * 977 + person));
        // About 60% of a side's strip wears its colour; the others draw from `shirts` like a mixed
        // crowd.
        const bool fan = fans != Fans::Mixed && Unit(h >> 16) < 0.6f;
        Spectator who;
        who.present = Unit(h) < 0.86f;
        who.shirt = fan ? (fans == Fans::User ? user : cpu) : shirts[(h >> 4) % shirts.size()];
        who.skin = SKIN[(h >> 24) % 4];
        who.hair = HAIR[(h >> 28) % 4];
        who.width = 12 + static_cast<int>((h >> 8) % 4);
        // At most 22, which puts the top of the head at 22 + 4.5 + 4.6 = 31.1, still inside the 32
        // pixels of the front view.
        who.height = 18 + static_cast<int>((h >> 12) % 5);
        PaintSpectator(pixels, width, person * PERSON_PIXELS, strip * STRIP_PIXELS, who, seats);
      }
  };
  return picture;
}

void Crowd(vb::Mesh* groups, int groupCount, const Shape& shape, Fans fans, uint32_t seed) {
  const vb::Vec3 facing = -shape.outward(), back = shape.outward(), up = vb::Vec3::up();
  // A stand 30 long gets 7 sections of about 4.29, so people are stretched slightly rather than
  // leaving a gap at the end.
  const int sections = std::max(1, static_cast<int>(std::lround(shape.length() / (SEAT_SPACING * PEOPLE_PER_QUAD))));
  const float each = shape.length() / static_cast<float>(sections);
  const float share = static_cast<float>(PEOPLE_PER_QUAD) / PEOPLE_PER_STRIP; // of a strip's width
  const float strip = 1.0f / STRIPS, front = strip * FRONT_PIXELS / STRIP_PIXELS;
  for (int row = 0; row < shape.rows; ++row) {
    const float step = shape.StepHeight(row);
    const float behind = shape.rowDepth * (static_cast<float>(row) + 0.35f);
    for (int section = 0; section < sections; ++section) {
      const uint32_t h = ArenaMeshes::Hash(seed * 7919U + static_cast<uint32_t>(row) * 100003U + static_cast<uint32_t>(section));
      // Picks one of the variants within the strips of this kind: Cpu starts at strip 6, so it
      // uses 6, 7 or 8.
      const float v0 = strip * static_cast<float>(static_cast<int>(fans) * VARIANTS + static_cast<int>(h % VARIANTS));
      // Scaled by 1 - share so that the window ends at or before the strip's right edge.
      const float u0 = Unit(h >> 8) * (1 - share);
      const float side = each * (static_cast<float>(section) + 0.5f) - shape.length() * 0.5f;
      // Both quads of a section go to the same group, so front and top views stay together.
      // `groupCount` must be at least 1.
      vb::Mesh& group = groups[(h >> 12) % static_cast<uint32_t>(groupCount)];
      // The row seen from the front, and from above its shoulders and heads.
      ArenaMeshes::Quad(group, shape.At(side, behind, step + 0.5f), each * 0.5f, up * 0.5f, facing, vb::Color::white(), {u0, v0},
                        {u0 + share, v0 + front});
      // Uses the upper third of the same strip and the same u range, so each head seen from above
      // matches the person in front.
      ArenaMeshes::Quad(group, shape.At(side, behind + 0.25f, step + 0.72f), each * 0.5f, back * 0.25f, up, vb::Color::white(),
                        {u0, v0 + front}, {u0 + share, v0 + strip});
    }
  }
}

void Roof(vb::Mesh& solid, const Shape& shape, const vb::Color& top, const vb::Color& under, const vb::Color& fascia) {
  const float height = shape.topHeight() + 5.0f;
  // The roof overhangs the first row by 1.6 and reaches 0.1 past the back wall.
  const float front = -1.6f, back = shape.depth() + 0.6f;
  const float length = shape.length() + 1.0f;
  Block(solid, shape, {length, 0.35f, back - front}, shape.At(0, (front + back) * 0.5f, height + 0.18f), top);
  // Its top is at `height`, a hair below the upper slab's underside at height + 0.005, so the
  // faces don't coincide.
  Block(solid, shape, {length, 0.1f, back - front}, shape.At(0, (front + back) * 0.5f, height - 0.05f), under);
  Block(solid, shape, {length + 0.2f, 1.3f, 0.35f}, shape.At(0, front, height - 0.2f), fascia);
  // Columns at the back, each carrying a short mast with a tie down to the roof's front edge.
  for (float side : Stations(shape, 14)) {
    const float column = shape.depth() + 0.3f;
    ArenaMeshes::AppendPart(solid, *vb::MeshBuilder::Cylinder(0.35f, height, 8), shape.At(side, column, height * 0.5f),
                            vb::Quat::identity(), under);
    Block(solid, shape, {0.35f, 4, 0.35f}, shape.At(side, column, height + 2), fascia);
    // The tie ends at height + 0.4, just above the slab's top at height + 0.355.
    Beam(solid, shape.At(side, column, height + 3.9f), shape.At(side, front + 0.3f, height + 0.4f), 0.22f, fascia);
  }
}

void LightRig(vb::Mesh& solid, vb::Mesh& glow, const Shape& shape, float height, const vb::Color& steel, const vb::Color& lamp) {
  const float front = -1.2f;
  const float length = shape.length();
  Block(solid, shape, {length, 0.25f, 0.25f}, shape.At(0, front, height), steel);
  Block(solid, shape, {length, 0.25f, 0.25f}, shape.At(0, front, height - 1.4f), steel);
  const std::vector<float> stations = Stations(shape, 2);
  for (size_t k = 0; k + 1 < stations.size(); ++k) {
    // Even bars climb from the lower beam to the upper and odd ones descend, so each starts where
    // the last ended.
    const bool rising = k % 2 == 0;
    Beam(solid, shape.At(stations[k], front, height - (rising ? 1.4f : 0.0f)),
         shape.At(stations[k + 1], front, height - (rising ? 0.0f : 1.4f)), 0.1f, steel);
  }
  // Lamps hung under the beam, tilted down at the pitch.
  const vb::Quat aim = vb::Quat::LookRotation((-shape.outward() + vb::Vec3(0, -0.7f, 0)).normalized());
  for (float side : Stations(shape, 4)) {
    const vb::Vec3 at = shape.At(side, front - 0.3f, height - 2.1f);
    ArenaMeshes::AppendPart(solid, *vb::MeshBuilder::Box({1.2f, 0.8f, 0.5f}), at, aim, steel);
    // Moved along the lamp's own z, the glowing plate spans 0.22 to 0.32 and so stands 0.07 proud
    // of the housing's face at 0.25.
    ArenaMeshes::AppendPart(glow, *vb::MeshBuilder::Box({1.0f, 0.6f, 0.1f}), at + aim * vb::Vec3(0, 0, 0.27f), aim, lamp);
  }
}

void Mast(vb::Mesh& solid, vb::Mesh& glow, const vb::Vec3& foot, float height, const vb::Vec3& target, const vb::Color& steel,
          const vb::Color& lamp) {
  ArenaMeshes::AppendPart(solid, *vb::MeshBuilder::Cylinder(0.8f, height, 12), foot + vb::Vec3(0, height * 0.5f, 0),
                          vb::Quat::identity(), steel);
  // The head is 6 tall and centred 1.5 above the pole's end, so it overlaps the pole instead of
  // floating over it.
  const vb::Vec3 head = foot + vb::Vec3(0, height + 1.5f, 0);
  const vb::Quat aim = vb::Quat::LookRotation((target - head).normalized());
  ArenaMeshes::AppendPart(solid, *vb::MeshBuilder::Box({10, 6, 1}), head, aim, steel * vb::Color(0.6f, 0.6f, 0.65f, 1));
  // A bank of lamps, three by two, on the face towards the pitch.
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < 2; ++row) {
      // In the head's own frame: columns at -3.1, 0 and 3.1, rows at -1.4 and 1.4, leaving 0.4
      // between lamps. At 0.55 forward they sink slightly into the face at 0.5.
      const vb::Vec3 offset{(static_cast<float>(column) - 1) * 3.1f, (static_cast<float>(row) - 0.5f) * 2.8f, 0.55f};
      ArenaMeshes::AppendPart(glow, *vb::MeshBuilder::Box({2.7f, 2.4f, 0.2f}), head + aim * offset, aim, lamp);
    }
}

} // namespace StadiumStands
