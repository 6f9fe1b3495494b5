#include "content/match/ArenaLooks.h"

#include "content/match/ArenaBuilder.h"
#include "content/match/ArenaMeshes.h"
#include "content/match/PitchTextures.h"
#include "content/match/StadiumDressing.h"
#include "content/match/StadiumScenery.h"
#include "content/match/StadiumStands.h"
#include "engine/core/Entity.h"
#include "engine/math/Mathf.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/TextureBuilder.h"
#include "game/match/Arena.h"

#include <array>
#include <cmath>
#include <string>

namespace ArenaLooks {
namespace {

using StadiumStands::Shape;

constexpr float SKY_RADIUS = 480;
// Where the stands begin: beyond the boards at the right, behind the paddock at the left, behind the goals.
constexpr float RIGHT_FRONT = ArenaBuilder::HALF_WIDTH + 6;
constexpr float LEFT_FRONT = -(ArenaBuilder::PADDOCK_OUTER_X + 3);
constexpr float END_FRONT = ArenaBuilder::HALF_LENGTH + ArenaBuilder::GOAL_DEPTH + 4;
constexpr float SIDE_REACH = ArenaBuilder::HALF_LENGTH + 7; // the side stands run this far along z either way
// The open corners between the side and end stands, where masts and towers stand.
const vb::Vec3 CORNERS[] = {{RIGHT_FRONT + 8, 0, END_FRONT + 7},
                            {RIGHT_FRONT + 8, 0, -(END_FRONT + 7)},
                            {LEFT_FRONT - 7, 0, END_FRONT + 7},
                            {LEFT_FRONT - 7, 0, -(END_FRONT + 7)}};

const std::vector<vb::Color> SHIRTS{{1.0f, 0.3f, 0.25f, 1},   {0.25f, 0.55f, 1.0f, 1},  {1.0f, 0.85f, 0.25f, 1},
                                    {0.95f, 0.95f, 0.95f, 1}, {0.35f, 0.85f, 0.45f, 1}, {1.0f, 0.55f, 0.2f, 1},
                                    {0.75f, 0.4f, 0.9f, 1},   {0.2f, 0.2f, 0.25f, 1}};

/// The four stands round the pitch, sized by `rows` and shaped alike.
std::array<Shape, 4> Bowl(Shape like) {
  std::array<Shape, 4> stands{like, like, like, like};
  stands[0].from = {RIGHT_FRONT, 0, -SIDE_REACH};
  stands[0].to = {RIGHT_FRONT, 0, SIDE_REACH};
  stands[1].from = {LEFT_FRONT, 0, -SIDE_REACH};
  stands[1].to = {LEFT_FRONT, 0, SIDE_REACH};
  for (int end = 0; end < 2; ++end) {
    const float z = end ? END_FRONT : -END_FRONT;
    stands[2 + end].from = {LEFT_FRONT + 2, 0, z};
    stands[2 + end].to = {RIGHT_FRONT - 2, 0, z};
  }
  return stands;
}

/// Who fills each stand: the ends the fans of the side whose goal they stand behind, the sides mixed.
constexpr StadiumStands::Fans FANS[] = {StadiumStands::Fans::Mixed, StadiumStands::Fans::Mixed, StadiumStands::Fans::User,
                                        StadiumStands::Fans::Cpu};

/// The meshes a recipe fills, merged by how they are drawn.
struct Build {
  vb::Mesh solid, glow, clouds;
  std::array<vb::Mesh, 4> stands; ///< each stand with its roof and rig, apart so each can fade out of the camera's way
  std::array<std::vector<vb::Bounds>, 4> standParts; ///< the boxes of each stand's parts

  /// Builds a part of stand `k` with `build` and keeps the box round it.
  template <class Build>
  void StandPart(size_t k, Build&& build) {
    const size_t first = stands[k].vertices.size();
    build(stands[k]);
    standParts[k].push_back(stands[k].BoundsFrom(first));
  }
  std::array<vb::Mesh, StadiumDressing::CROWD_GROUPS> crowd;
  vb::Color crowdTint = vb::Color::white();
  vb::Color seats = vb::Color::gray();

  /// The stands of `shapes` with their crowd, and front boards in `boards`.
  void Stands(const std::array<Shape, 4>& shapes, const StadiumStands::Palette& palette, const vb::Color (&boards)[2]) {
    seats = palette.seats[0];
    for (int k = 0; k < 4; ++k) {
      StandPart(static_cast<size_t>(k), [&](vb::Mesh& into) { StadiumStands::Stand(into, shapes[k], palette); });
      StadiumStands::FrontBoards(glow, shapes[k], boards[0], boards[1]);
      StadiumStands::Crowd(crowd.data(), StadiumDressing::CROWD_GROUPS, shapes[k], FANS[k], 11U + static_cast<uint32_t>(k));
    }
  }

  /// The sky dome: `horizon` at its foot, a bright band `glow` above it, `zenith` overhead.
  void Sky(const vb::Color& horizon, const vb::Color& band, const vb::Color& zenith) {
    ArenaMeshes::AppendPart(glow, *ArenaMeshes::SkyDome(SKY_RADIUS, horizon, band, zenith), vb::Vec3::zero());
  }

  std::vector<StadiumDressing::Piece> Finish() {
    std::vector<StadiumDressing::Piece> pieces;
    const auto add = [&pieces](vb::Mesh& mesh, std::shared_ptr<vb::Material> material, int group,
                               std::vector<vb::Bounds> screenParts = {}) {
      if (mesh.vertices.empty()) return;
      auto merged = std::make_shared<vb::Mesh>(mesh);
      merged->MarkChanged();
      pieces.push_back({std::move(merged), std::move(material), group, std::move(screenParts)});
    };
    auto concrete = vb::Material::Create(vb::ShaderKind::Lit);
    add(solid, concrete, -1);
    for (size_t k = 0; k < stands.size(); ++k) add(stands[k], concrete, -1, standParts[k]);
    add(glow, vb::Material::Create(vb::ShaderKind::Unlit), -1);
    auto people = vb::Material::Create(vb::ShaderKind::Lit, crowdTint);
    people->mainTexture = StadiumStands::CrowdPicture(SHIRTS, ArenaBuilder::USER_COLOR, ArenaBuilder::CPU_COLOR, seats);
    for (int group = 0; group < StadiumDressing::CROWD_GROUPS; ++group) add(crowd[static_cast<size_t>(group)], people, group);
    auto cloudMaterial = vb::Material::Create(vb::ShaderKind::Transparent);
    cloudMaterial->mainTexture = vb::TextureBuilder::SoftDot(64);
    add(clouds, cloudMaterial, -1);
    return pieces;
  }
};

/// The light of one look: where the sun stands and how it and the sky light the arena.
struct Sun {
  vb::Vec3 euler;
  vb::Color color;
  float intensity;
  vb::Color ambient;
  /// Where the sun is seen from the arena.
  vb::Vec3 direction() const { return -(vb::Quat::Euler(euler) * vb::Vec3::forward()); }
};

/// Everything one look brings besides the shared pieces of the arena.
struct Recipe {
  std::string name;
  std::shared_ptr<vb::Material> floor;
  ArenaSettings colours;
  Sun sun;
  StadiumDressing::Recipe dressing;
};

/// Adds a look: its floor material, colours, sun and dressing (each shown only with this look).
void AddLook(Arena& arena, vb::Entity& root, Recipe recipe) {
  vb::Entity& holder = vb::Entity::Create(recipe.name, &root.transform());
  ArenaSettings look = recipe.colours;
  recipe.floor->name = recipe.name + " Floor";
  look.groundMaterial = std::move(recipe.floor);
  vb::Entity& dressing = vb::Entity::Create("Dressing", &holder.transform());
  dressing.AddComponent<StadiumDressing>().recipe = std::move(recipe.dressing);
  look.decorations.push_back(&dressing);
  vb::Entity& sun = vb::Entity::Create("Sun", &holder.transform());
  sun.transform().SetEulerAngles(recipe.sun.euler);
  vb::Light& light = sun.AddComponent<vb::Light>();
  light.color = recipe.sun.color;
  light.intensity = recipe.sun.intensity;
  light.ambientColor = recipe.sun.ambient;
  look.decorations.push_back(&sun);
  arena._arenaSettings.push_back(std::move(look));
}

std::shared_ptr<vb::Material> FloorMaterial(std::shared_ptr<vb::Texture2D> picture) {
  auto floor = vb::Material::Create(vb::ShaderKind::Lit);
  floor->mainTexture = std::move(picture);
  return floor;
}

constexpr PitchTextures::Floor FLOOR{2 * ArenaBuilder::HALF_WIDTH, 2 * (ArenaBuilder::HALF_LENGTH + ArenaBuilder::GOAL_DEPTH)};

// The ground leaves the floor alone, so the pitch is drawn once.
constexpr vb::Vec3 FLOOR_HOLE{FLOOR.width * 0.5f, 0, FLOOR.length * 0.5f};

// The suns stand off to a side of the pitch, so a car's shadow falls beside it where the play camera, behind
// the player's car, sees it, not hidden behind the car.
const Sun DAY_SUN{.euler = {50, -80, 0}, .color = {1, 1, 1, 1}, .intensity = 0.9f, .ambient = {0.5f, 0.52f, 0.58f, 1}};
const Sun NIGHT_SUN{.euler = {60, 80, 0}, .color = {0.8f, 0.85f, 1.0f, 1}, .intensity = 0.8f, .ambient = {0.45f, 0.4f, 0.6f, 1}};
const Sun BEACH_SUN{
    .euler = {38, -65, 0}, .color = {1.0f, 0.88f, 0.7f, 1}, .intensity = 0.95f, .ambient = {0.52f, 0.45f, 0.5f, 1}};

/// A concrete bowl under a bright sky: roofs on columns over the long stands, floodlight masts at the
/// corners, trees, a hazy town and hills beyond, clouds.
std::vector<StadiumDressing::Piece> DayStadium() {
  Build build;
  build.Sky({0.78f, 0.9f, 1.0f, 1}, {0.92f, 0.97f, 1.0f, 1}, {0.22f, 0.48f, 0.95f, 1});
  const std::array<Shape, 4> bowl = Bowl({});
  const vb::Color boards[] = {{0.1f, 0.22f, 0.5f, 1}, {0.15f, 0.5f, 1.0f, 1}};
  build.Stands(bowl, {{0.74f, 0.74f, 0.76f, 1}, {{0.16f, 0.32f, 0.78f, 1}, {0.22f, 0.4f, 0.88f, 1}}, {0.62f, 0.64f, 0.68f, 1}},
               boards);
  for (size_t side = 0; side < 2; ++side)
    build.StandPart(side, [&](vb::Mesh& into) {
      StadiumStands::Roof(into, bowl[side], {0.86f, 0.88f, 0.9f, 1}, {0.34f, 0.36f, 0.42f, 1}, {0.94f, 0.95f, 0.97f, 1});
    });
  for (const vb::Vec3& corner : CORNERS)
    StadiumStands::Mast(build.solid, build.glow, corner, 36, vb::Vec3(0, -20, 0), {0.55f, 0.58f, 0.62f, 1}, {1, 0.97f, 0.85f, 1});
  StadiumScenery::Ground(build.solid, FLOOR_HOLE, 470, {0.2f, 0.4f, 0.2f, 1}, {0.3f, 0.5f, 0.28f, 1});
  StadiumScenery::Trees(build.solid, 160, 220, 60, {0.2f, 0.45f, 0.2f, 1}, 3);
  StadiumScenery::Skyline(build.glow, build.glow, 230, 300, 26, {0.66f, 0.74f, 0.84f, 1}, {0, 0, 0, 0}, 5);
  StadiumScenery::Hills(build.glow, 420, 45, {0.5f, 0.64f, 0.58f, 1}, {0.66f, 0.78f, 0.84f, 1}, 7);
  StadiumScenery::Clouds(build.clouds, 440, 12, {1, 1, 1, 0.9f}, 9);
  return build.Finish();
}

/// A roofed arena at night: light rigs under every roof, neon hoops over the ends, towers in the corners
/// and a lit city under the stars.
std::vector<StadiumDressing::Piece> NeonNight() {
  Build build;
  build.Sky({0.45f, 0.16f, 0.5f, 1}, {0.75f, 0.3f, 0.65f, 1}, {0.04f, 0.04f, 0.16f, 1});
  const std::array<Shape, 4> bowl = Bowl({});
  const vb::Color neon[] = {{1, 0.2f, 0.8f, 1}, {0.15f, 0.95f, 1, 1}};
  build.Stands(bowl, {{0.3f, 0.3f, 0.38f, 1}, {{0.55f, 0.18f, 0.5f, 1}, {0.16f, 0.36f, 0.62f, 1}}, {0.14f, 0.14f, 0.2f, 1}},
               neon);
  build.crowdTint = {0.85f, 0.85f, 0.92f, 1};
  for (size_t k = 0; k < bowl.size(); ++k) {
    const Shape& stand = bowl[k];
    build.StandPart(k, [&](vb::Mesh& into) {
      StadiumStands::Roof(into, stand, {0.2f, 0.2f, 0.26f, 1}, {0.12f, 0.12f, 0.16f, 1},
                          neon[0] * vb::Color(0.6f, 0.6f, 0.6f, 1));
    });
    build.StandPart(k, [&](vb::Mesh& into) {
      StadiumStands::LightRig(into, build.glow, stand, stand.topHeight() + 4.2f, {0.32f, 0.32f, 0.38f, 1}, {1, 0.98f, 0.9f, 1});
    });
  }
  for (float s : {-1.0f, 1.0f})
    for (int k = 0; k < 3; ++k) {
      const float radius = 26 + 5.0f * static_cast<float>(k);
      ArenaMeshes::AppendPart(build.glow, *vb::MeshBuilder::Ring(radius - 0.5f, radius, 0.5f, 64),
                              {0, -4, s * (END_FRONT + 22 + 4 * static_cast<float>(k))}, vb::Quat::Euler(90, 0, 0),
                              neon[(k + (s > 0 ? 1 : 0)) % 2]);
    }
  for (const vb::Vec3& corner : CORNERS) {
    ArenaMeshes::AppendPart(build.solid, *vb::MeshBuilder::Box({3, 30, 3}), corner + vb::Vec3(0, 15, 0), vb::Quat::identity(),
                            {0.12f, 0.12f, 0.18f, 1});
    for (int band = 0; band < 2; ++band)
      ArenaMeshes::AppendPart(build.glow, *vb::MeshBuilder::Box({3.2f, 1.2f, 3.2f}), corner + vb::Vec3(0, 24.0f + 4.0f * band, 0),
                              vb::Quat::identity(), neon[band]);
  }
  StadiumScenery::Ground(build.solid, FLOOR_HOLE, 470, {0.16f, 0.16f, 0.22f, 1}, {0.09f, 0.09f, 0.13f, 1});
  StadiumScenery::Skyline(build.solid, build.glow, 150, 320, 52, {0.07f, 0.07f, 0.12f, 1}, {1, 0.85f, 0.5f, 1}, 13);
  StadiumScenery::Hills(build.glow, 430, 30, {0.05f, 0.05f, 0.1f, 1}, {0.12f, 0.08f, 0.2f, 1}, 17);
  StadiumScenery::Stars(build.glow, 460, 420, 19);
  StadiumScenery::Disc(build.glow, {-0.35f, 0.55f, 0.8f}, 450, 26, {0.95f, 0.95f, 0.86f, 1});
  return build.Finish();
}

/// Open wooden bleachers on the sand: palm trees and umbrellas round them, the sea to the horizon, the
/// sun going down in pink clouds.
std::vector<StadiumDressing::Piece> SunsetBeach() {
  Build build;
  build.Sky({1.0f, 0.62f, 0.35f, 1}, {1.0f, 0.82f, 0.55f, 1}, {0.42f, 0.32f, 0.72f, 1});
  Shape bleachers;
  bleachers.rows = 8;
  bleachers.baseHeight = 1.0f;
  bleachers.rowDepth = 1.1f;
  bleachers.rowRise = 0.55f;
  bleachers.scaffold = true;
  const std::array<Shape, 4> bowl = Bowl(bleachers);
  const vb::Color boards[] = {{1, 0.3f, 0.5f, 1}, {0.1f, 0.75f, 0.8f, 1}};
  build.Stands(bowl, {{0.8f, 0.64f, 0.46f, 1}, {{0.96f, 0.96f, 0.96f, 1}, {0.1f, 0.68f, 0.7f, 1}}, {0.7f, 0.7f, 0.72f, 1}},
               boards);
  const vb::Color trunk{0.55f, 0.36f, 0.2f, 1}, leaves{0.2f, 0.7f, 0.25f, 1};
  for (int k = 0; k < 16; ++k) {
    const float angle = 360.0f * static_cast<float>(k) / 16.0f + 9;
    const float a = angle * vb::Mathf::Deg2Rad;
    const vb::Vec3 foot{std::sin(a) * 82, 0, std::cos(a) * 100};
    const float height = 14 + 4 * std::sin(static_cast<float>(k) * 2.3f);
    ArenaMeshes::AppendPart(build.solid, *vb::MeshBuilder::Cylinder(0.7f, height, 8), foot + vb::Vec3(0, height * 0.5f, 0),
                            vb::Quat::identity(), trunk);
    for (int leaf = 0; leaf < 6; ++leaf) {
      const vb::Quat droop = vb::Quat::Euler(20, 60.0f * static_cast<float>(leaf) + angle, 0);
      ArenaMeshes::AppendPart(build.solid, *vb::MeshBuilder::Box({1.6f, 0.2f, 7}),
                              foot + vb::Vec3(0, height, 0) + droop * vb::Vec3(0, 0, 3.2f), droop, leaves);
    }
  }
  const vb::Color canopy[] = {{1, 0.3f, 0.45f, 1}, {1, 0.85f, 0.2f, 1}, {0.2f, 0.75f, 0.9f, 1}};
  for (int k = 0; k < 10; ++k) {
    const vb::Vec3 foot{k % 2 ? RIGHT_FRONT + 18 : LEFT_FRONT - 16, 0, -48 + 10.5f * static_cast<float>(k)};
    ArenaMeshes::AppendPart(build.solid, *vb::MeshBuilder::Cylinder(0.15f, 5, 6), foot + vb::Vec3(0, 2.5f, 0),
                            vb::Quat::identity(), {0.95f, 0.95f, 0.95f, 1});
    ArenaMeshes::AppendPart(build.solid, *vb::MeshBuilder::Cylinder(3, 0.5f, 12), foot + vb::Vec3(0, 5, 0), vb::Quat::identity(),
                            canopy[k % 3]);
  }
  StadiumScenery::Ground(build.solid, FLOOR_HOLE, 215, {0.93f, 0.78f, 0.56f, 1}, {0.93f, 0.78f, 0.56f, 1});
  StadiumScenery::Sea(build.glow, 150, 470, {0.1f, 0.5f, 0.62f, 1}, {0.82f, 0.55f, 0.5f, 1});
  const vb::Vec3 sun = BEACH_SUN.direction();
  StadiumScenery::Disc(build.glow, {sun.x, 0.1f, sun.z}, 455, 48, {1.0f, 0.88f, 0.6f, 1});
  StadiumScenery::Clouds(build.clouds, 440, 12, {1.0f, 0.76f, 0.72f, 0.85f}, 23);
  return build.Finish();
}

} // namespace

void Fill(Arena& arena, vb::Entity& root) {
  Recipe recipes[] = {
      // Grass in crisp mown bands under a bright day sky, the sun high.
      {.name = "Day Stadium",
       .floor = FloorMaterial(PitchTextures::Grass(FLOOR, 22)),
       .colours = {.groundColor = {0.29f, 0.66f, 0.27f, 1},
                   .boardColor = {0.96f, 0.97f, 1.0f, 1},
                   .boosterColor = {1.0f, 0.55f, 0.08f, 1}},
       .sun = DAY_SUN,
       .dressing = DayStadium},
      // A tiled court under a purple night, lit cool from the floodlights; bright enough to read at a glance.
      {.name = "Neon Night",
       .floor = FloorMaterial(PitchTextures::Court(FLOOR)),
       .colours = {.groundColor = {0.25f, 0.42f, 0.85f, 1},
                   .boardColor = {0.9f, 0.2f, 0.65f, 1},
                   .boosterColor = {0.1f, 0.95f, 1.0f, 1}},
       .sun = NIGHT_SUN,
       .dressing = NeonNight},
      // Raked sand at sunset, the sun low and warm.
      {.name = "Sunset Beach",
       .floor = FloorMaterial(PitchTextures::Sand(FLOOR)),
       .colours = {.groundColor = {0.96f, 0.7f, 0.4f, 1},
                   .boardColor = {0.1f, 0.68f, 0.7f, 1},
                   .boosterColor = {1.0f, 0.25f, 0.55f, 1}},
       .sun = BEACH_SUN,
       .dressing = SunsetBeach},
  };
  for (Recipe& recipe : recipes) AddLook(arena, root, std::move(recipe));
  // The first matches walk through every look before the draw takes over.
  arena._arenaIdxByLevel = {0, 1, 2, 0, 2, 1};
}

} // namespace ArenaLooks
