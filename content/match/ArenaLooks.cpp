#include "content/match/ArenaLooks.h"

#include "content/match/ArenaBuilder.h"
#include "content/match/ArenaMeshes.h"
#include "engine/core/Entity.h"
#include "engine/math/Mathf.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/match/Arena.h"

#include <cmath>
#include <string>

namespace ArenaLooks {
namespace {

constexpr float SKY_RADIUS = 480;
// Where the props stand: just outside the stands, at the corners and along the ends.
constexpr float OUTER_X = ArenaBuilder::HALF_WIDTH + 22;
constexpr float OUTER_Z = ArenaBuilder::HALF_LENGTH + 24;

/// What one look shows besides its colours.
struct Scenery {
  std::shared_ptr<vb::Mesh> solid = std::make_shared<vb::Mesh>(); ///< lit props, coloured per vertex
  std::shared_ptr<vb::Mesh> glow = std::make_shared<vb::Mesh>();  ///< unlit lights, coloured per vertex
};

vb::Entity& Decoration(vb::Entity& parent, const std::string& name, std::shared_ptr<vb::Mesh> mesh, vb::ShaderKind shader) {
  vb::Entity& entity = vb::Entity::Create(name, &parent.transform());
  entity.AddComponent<vb::MeshRenderer>(std::move(mesh), vb::Material::Create(shader));
  return entity;
}

/// The light of one look: where the sun stands and how it and the sky light the arena.
struct Sun {
  vb::Vec3 euler;
  vb::Color color;
  float intensity;
  vb::Color ambient;
};

/// The sky dome's colours, from the ground up.
struct Sky {
  vb::Color horizon;
  vb::Color band; ///< the bright band above the horizon
  vb::Color zenith;
};

/// Everything one look brings besides the shared pieces of the arena.
struct Recipe {
  std::string name;
  std::shared_ptr<vb::Material> floor;
  ArenaSettings colours;
  Sky sky;
  Sun sun;
  Scenery scenery;
};

/// Adds a look: its floor material, colours, sky, sun and scenery (each shown only with this look).
void AddLook(Arena& arena, vb::Entity& root, Recipe recipe) {
  vb::Entity& holder = vb::Entity::Create(recipe.name, &root.transform());
  ArenaSettings look = recipe.colours;
  recipe.floor->name = recipe.name + " Floor";
  look.groundMaterial = std::move(recipe.floor);
  const Sky& sky = recipe.sky;
  look.decorations.push_back(
      &Decoration(holder, "Sky", ArenaMeshes::SkyDome(SKY_RADIUS, sky.horizon, sky.band, sky.zenith), vb::ShaderKind::Unlit));
  if (!recipe.scenery.solid->vertices.empty())
    look.decorations.push_back(&Decoration(holder, "Props", recipe.scenery.solid, vb::ShaderKind::Lit));
  if (!recipe.scenery.glow->vertices.empty())
    look.decorations.push_back(&Decoration(holder, "Lights", recipe.scenery.glow, vb::ShaderKind::Unlit));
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

const vb::Vec3 CORNERS[] = {{-OUTER_X, 0, -OUTER_Z}, {OUTER_X, 0, -OUTER_Z}, {-OUTER_X, 0, OUTER_Z}, {OUTER_X, 0, OUTER_Z}};

/// Floodlight masts at the corners and pennants along the stands.
Scenery Stadium() {
  Scenery scenery;
  for (const vb::Vec3& corner : CORNERS) {
    ArenaMeshes::Append(*scenery.solid, *vb::MeshBuilder::Cylinder(0.8f, 38, 12), corner + vb::Vec3(0, 19, 0),
                        vb::Quat::identity(), {0.55f, 0.58f, 0.62f, 1});
    const vb::Quat facePitch = vb::Quat::LookRotation(vb::Vec3(-corner.x, -30, -corner.z).normalized());
    ArenaMeshes::Append(*scenery.solid, *vb::MeshBuilder::Box({9, 5, 1}), corner + vb::Vec3(0, 39, 0), facePitch,
                        {0.3f, 0.32f, 0.36f, 1});
    ArenaMeshes::Append(*scenery.glow, *vb::MeshBuilder::Box({8.2f, 4.2f, 1.1f}), corner + vb::Vec3(0, 39, 0), facePitch,
                        {1, 0.97f, 0.85f, 1});
  }
  const vb::Color pennants[] = {{1, 0.25f, 0.2f, 1}, {1, 0.85f, 0.15f, 1}, {0.2f, 0.55f, 1, 1}, {1, 1, 1, 1}};
  for (int k = 0; k < 12; ++k) {
    const float z = -50 + 100.0f * static_cast<float>(k) / 11.0f;
    for (float s : {-1.0f, 1.0f}) {
      const vb::Vec3 foot{s * (ArenaBuilder::HALF_WIDTH + 17.5f), 10.8f, z};
      ArenaMeshes::Append(*scenery.solid, *vb::MeshBuilder::Cylinder(0.12f, 5, 6), foot + vb::Vec3(0, 2.5f, 0),
                          vb::Quat::identity(), {0.9f, 0.9f, 0.9f, 1});
      ArenaMeshes::Append(*scenery.solid, *vb::MeshBuilder::Box({0.1f, 1.4f, 2.2f}), foot + vb::Vec3(0, 4.2f, 1.1f),
                          vb::Quat::identity(), pennants[k % 4]);
    }
  }
  return scenery;
}

/// Neon hoops over both ends and light strips along the stands' top.
Scenery NeonNight() {
  Scenery scenery;
  const vb::Color neon[] = {{1, 0.2f, 0.8f, 1}, {0.15f, 0.95f, 1, 1}};
  for (float s : {-1.0f, 1.0f})
    for (int k = 0; k < 3; ++k) {
      const vb::Quat upright = vb::Quat::Euler(90, 0, 0);
      const float radius = 26 + 5.0f * static_cast<float>(k);
      ArenaMeshes::Append(*scenery.glow, *vb::MeshBuilder::Ring(radius - 0.5f, radius, 0.5f, 64), {0, -6, s * (OUTER_Z + 4 * k)},
                          upright, neon[(k + (s > 0 ? 1 : 0)) % 2]);
    }
  for (float s : {-1.0f, 1.0f}) {
    ArenaMeshes::Append(*scenery.glow, *vb::MeshBuilder::Box({0.6f, 0.6f, 2 * ArenaBuilder::HALF_LENGTH + 10}),
                        {s * (ArenaBuilder::HALF_WIDTH + 16), 10.9f, 0}, vb::Quat::identity(), neon[s > 0 ? 0 : 1]);
  }
  for (const vb::Vec3& corner : CORNERS) {
    ArenaMeshes::Append(*scenery.solid, *vb::MeshBuilder::Box({3, 30, 3}), corner + vb::Vec3(0, 15, 0), vb::Quat::identity(),
                        {0.12f, 0.12f, 0.18f, 1});
    ArenaMeshes::Append(*scenery.glow, *vb::MeshBuilder::Box({3.2f, 1.2f, 3.2f}), corner + vb::Vec3(0, 24, 0),
                        vb::Quat::identity(), neon[0]);
    ArenaMeshes::Append(*scenery.glow, *vb::MeshBuilder::Box({3.2f, 1.2f, 3.2f}), corner + vb::Vec3(0, 28, 0),
                        vb::Quat::identity(), neon[1]);
  }
  return scenery;
}

/// Palm trees and beach umbrellas round the arena.
Scenery SunsetBeach() {
  Scenery scenery;
  const vb::Color trunk{0.55f, 0.36f, 0.2f, 1}, leaves{0.2f, 0.7f, 0.25f, 1};
  for (int k = 0; k < 14; ++k) {
    const float angle = 360.0f * static_cast<float>(k) / 14.0f + 9;
    const float a = angle * vb::Mathf::Deg2Rad;
    const vb::Vec3 foot{std::sin(a) * (OUTER_X + 8), 0, std::cos(a) * (OUTER_Z + 6)};
    const float height = 14 + 4 * std::sin(static_cast<float>(k) * 2.3f);
    ArenaMeshes::Append(*scenery.solid, *vb::MeshBuilder::Cylinder(0.7f, height, 8), foot + vb::Vec3(0, height * 0.5f, 0),
                        vb::Quat::identity(), trunk);
    for (int leaf = 0; leaf < 6; ++leaf) {
      const vb::Quat droop = vb::Quat::Euler(20, 60.0f * static_cast<float>(leaf) + angle, 0);
      ArenaMeshes::Append(*scenery.solid, *vb::MeshBuilder::Box({1.6f, 0.2f, 7}),
                          foot + vb::Vec3(0, height, 0) + droop * vb::Vec3(0, 0, 3.2f), droop, leaves);
    }
  }
  const vb::Color canopy[] = {{1, 0.3f, 0.45f, 1}, {1, 0.85f, 0.2f, 1}, {0.2f, 0.75f, 0.9f, 1}};
  for (int k = 0; k < 8; ++k) {
    const vb::Vec3 foot{(k % 2 ? 1.0f : -1.0f) * (ArenaBuilder::HALF_WIDTH + 24), 0, -42 + 12.0f * static_cast<float>(k)};
    ArenaMeshes::Append(*scenery.solid, *vb::MeshBuilder::Cylinder(0.15f, 5, 6), foot + vb::Vec3(0, 2.5f, 0),
                        vb::Quat::identity(), {0.95f, 0.95f, 0.95f, 1});
    ArenaMeshes::Append(*scenery.solid, *vb::MeshBuilder::Cylinder(3, 0.5f, 12), foot + vb::Vec3(0, 5, 0), vb::Quat::identity(),
                        canopy[k % 3]);
  }
  return scenery;
}

} // namespace

void Fill(Arena& arena, vb::Entity& root) {
  Recipe recipes[] = {
      // Grass in crisp mown bands under a bright day sky, the sun high.
      {.name = "Day Stadium",
       .floor = FloorMaterial(ArenaMeshes::Stripes(22, 0.84f, false)),
       .colours = {.groundColor = {0.32f, 0.74f, 0.3f, 1},
                   .boardColor = {0.96f, 0.97f, 1.0f, 1},
                   .boosterColor = {1.0f, 0.55f, 0.08f, 1}},
       .sky = {.horizon = {0.78f, 0.9f, 1.0f, 1}, .band = {0.92f, 0.97f, 1.0f, 1}, .zenith = {0.22f, 0.48f, 0.95f, 1}},
       .sun = {.euler = {55, -35, 0}, .color = {1, 1, 1, 1}, .intensity = 0.9f, .ambient = {0.5f, 0.52f, 0.58f, 1}},
       .scenery = Stadium()},
      // A tiled court under a purple night, lit cool from the floodlights; bright enough to read at a glance.
      {.name = "Neon Night",
       .floor = FloorMaterial(ArenaMeshes::Checker(6, 11, 0.86f)),
       .colours = {.groundColor = {0.25f, 0.42f, 0.85f, 1},
                   .boardColor = {0.9f, 0.2f, 0.65f, 1},
                   .boosterColor = {0.1f, 0.95f, 1.0f, 1}},
       .sky = {.horizon = {0.45f, 0.16f, 0.5f, 1}, .band = {0.75f, 0.3f, 0.65f, 1}, .zenith = {0.04f, 0.04f, 0.16f, 1}},
       .sun = {.euler = {68, 25, 0}, .color = {0.8f, 0.85f, 1.0f, 1}, .intensity = 0.8f, .ambient = {0.45f, 0.4f, 0.6f, 1}},
       .scenery = NeonNight()},
      // Raked sand at sunset, the sun low and warm.
      {.name = "Sunset Beach",
       .floor = FloorMaterial(ArenaMeshes::Stripes(14, 0.86f, true)),
       .colours = {.groundColor = {0.96f, 0.7f, 0.4f, 1},
                   .boardColor = {0.1f, 0.68f, 0.7f, 1},
                   .boosterColor = {1.0f, 0.25f, 0.55f, 1}},
       .sky = {.horizon = {1.0f, 0.62f, 0.35f, 1}, .band = {1.0f, 0.82f, 0.55f, 1}, .zenith = {0.42f, 0.32f, 0.72f, 1}},
       .sun = {.euler = {38, -65, 0}, .color = {1.0f, 0.88f, 0.7f, 1}, .intensity = 0.95f, .ambient = {0.52f, 0.45f, 0.5f, 1}},
       .scenery = SunsetBeach()},
  };
  for (Recipe& recipe : recipes) AddLook(arena, root, std::move(recipe));
  // The first matches walk through every look before the draw takes over.
  arena._arenaIdxByLevel = {0, 1, 2, 0, 2, 1};
}

} // namespace ArenaLooks
