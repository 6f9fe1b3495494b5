#include "bench/render/BenchScene.h"

#include "bench/render/BenchClock.h"
#include "bench/render/BenchHud.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "tests/scenes/Orbiter.h"
#include "tests/scenes/UiHost.h"

#include <cmath>
#include <string>

namespace vb {
namespace {

constexpr float PITCH_HALF_LENGTH = 30;
constexpr float PITCH_HALF_WIDTH = 20;

MeshRenderer& AddPart(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                      const Vec3& localPosition) {
  Entity& entity = Entity::Create(name, parent);
  entity.transform().SetLocalPosition(localPosition);
  return entity.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

void AddCameraAndLight() {
  Entity& camera = Entity::Create("Main Camera");
  camera.SetTag("MainCamera");
  camera.transform().SetPosition({0, 22, -38});
  camera.transform().LookAt(Vec3(0, 0, -2));
  camera.AddComponent<Camera>().fieldOfView = 55;
  Entity& sun = Entity::Create("Sun");
  sun.transform().SetEulerAngles({55, -35, 0});
  sun.AddComponent<Light>();
}

void AddArena() {
  Entity& arena = Entity::Create("Arena");
  Transform* root = &arena.transform();
  AddPart("Floor", root, MeshBuilder::Plane(PITCH_HALF_WIDTH * 2, PITCH_HALF_LENGTH * 2, 8),
          Material::Create(ShaderKind::Lit, {0.25f, 0.55f, 0.30f}), {});
  AddPart("Centre Line", root, MeshBuilder::Plane(PITCH_HALF_WIDTH * 2, 0.3f),
          Material::Create(ShaderKind::Unlit, {0.9f, 0.9f, 0.9f}), {0, 0.01f, 0});
  AddPart("Centre Circle", root, MeshBuilder::Ring(5, 5.3f, 0), Material::Create(ShaderKind::Unlit, {0.9f, 0.9f, 0.9f}),
          {0, 0.01f, 0});
  const auto boards = Material::Create(ShaderKind::Lit, {0.85f, 0.85f, 0.9f});
  const auto side = MeshBuilder::RoundedBox({0.6f, 1.4f, PITCH_HALF_LENGTH * 2}, 0.2f, 2);
  const auto end = MeshBuilder::RoundedBox({PITCH_HALF_WIDTH * 2, 1.4f, 0.6f}, 0.2f, 2);
  AddPart("Board East", root, side, boards, {PITCH_HALF_WIDTH, 0.7f, 0});
  AddPart("Board West", root, side, boards, {-PITCH_HALF_WIDTH, 0.7f, 0});
  AddPart("Board North", root, end, boards, {0, 0.7f, PITCH_HALF_LENGTH});
  AddPart("Board South", root, end, boards, {0, 0.7f, -PITCH_HALF_LENGTH});
  const auto post = MeshBuilder::Cylinder(0.25f, 3, 16);
  const auto bar = MeshBuilder::Box({8, 0.4f, 0.4f});
  const auto net = Material::Create(ShaderKind::Transparent, {1, 1, 1, 0.3f});
  for (const float z : {PITCH_HALF_LENGTH - 0.5f, -PITCH_HALF_LENGTH + 0.5f}) {
    const auto frame = Material::Create(ShaderKind::Lit, z > 0 ? Color(0.9f, 0.3f, 0.2f) : Color(0.2f, 0.4f, 0.9f));
    AddPart("Post", root, post, frame, {-4, 1.5f, z});
    AddPart("Post", root, post, frame, {4, 1.5f, z});
    AddPart("Crossbar", root, bar, frame, {0, 3, z});
    AddPart("Net", root, MeshBuilder::Box({8, 3, 2}), net, {0, 1.5f, z + (z > 0 ? 1 : -1)});
  }
  const auto pad = MeshBuilder::Cylinder(1.2f, 0.1f, 24);
  const auto booster = Material::Create(ShaderKind::Additive, {1, 0.3f, 0.1f});
  booster->SetColor("_TintColor", {1, 0.3f, 0.1f, 0.5f});
  for (int i = 0; i < 6; ++i)
    AddPart("Booster", root, pad, booster, {(i % 2 ? 12.0f : -12.0f), 0.06f, static_cast<float>(i / 2 - 1) * 18});
}

void AddDecorations() {
  // Background shapes in the stands, modestly divided.
  const std::vector<std::shared_ptr<Mesh>> meshes = {MeshBuilder::RoundedBox({2, 3, 2}, 0.4f, 2),
                                                     MeshBuilder::Cylinder(0.8f, 4, 16), MeshBuilder::Sphere(1.2f, 16, 10)};
  for (int i = 0; i < BenchScene::DECORATIONS; ++i) {
    // Round the outside of the boards, in the stands.
    const float angle = 2 * Mathf::PI * static_cast<float>(i) / BenchScene::DECORATIONS;
    const Vec3 at{std::sin(angle) * (PITCH_HALF_WIDTH + 6), 1.5f, std::cos(angle) * (PITCH_HALF_LENGTH + 6)};
    const Color color = Color::HSVToRGB(static_cast<float>(i) / BenchScene::DECORATIONS, 0.6f, 0.9f);
    AddPart("Decoration " + std::to_string(i), nullptr, meshes[static_cast<size_t>(i) % meshes.size()],
            Material::Create(ShaderKind::Lit, color), at);
  }
}

void AddCar(int index) {
  Entity& car = Entity::Create("Car " + std::to_string(index));
  Orbiter& drive = car.AddComponent<Orbiter>();
  drive.centre = {index < 2 ? -8.0f : 8.0f, 0, index % 2 ? 10.0f : -10.0f};
  drive.radius = 6;
  drive.degreesPerSecond = 60 + 15 * static_cast<float>(index);
  Transform* root = &car.transform();
  const Color paint = index < 2 ? Color(0.2f, 0.45f, 0.95f) : Color(0.95f, 0.35f, 0.2f);
  AddPart("Body", root, MeshBuilder::RoundedBox({1.8f, 0.7f, 3.6f}, 0.25f, 3), Material::Create(ShaderKind::Lit, paint),
          {0, 0.7f, 0});
  AddPart("Cabin", root, MeshBuilder::RoundedBox({1.4f, 0.6f, 1.6f}, 0.2f, 2),
          Material::Create(ShaderKind::Lit, {0.15f, 0.15f, 0.2f}), {0, 1.3f, -0.3f});
  AddPart("Shadow", root, MeshBuilder::SoftDisc(2.4f), Material::Create(ShaderKind::Transparent, {0, 0, 0, 0.55f}),
          {0, 0.02f, 0});
  const auto wheel = MeshBuilder::Cylinder(0.45f, 0.35f, 16);
  const auto rubber = Material::Create(ShaderKind::Lit, {0.1f, 0.1f, 0.1f});
  for (const Vec3& at :
       {Vec3(-0.95f, 0.45f, 1.2f), Vec3(0.95f, 0.45f, 1.2f), Vec3(-0.95f, 0.45f, -1.2f), Vec3(0.95f, 0.45f, -1.2f)}) {
    MeshRenderer& w = AddPart("Wheel", root, wheel, rubber, at);
    w.transform().SetLocalEulerAngles({0, 0, 90});
  }
  Entity& exhaust = Entity::Create("Exhaust", root);
  exhaust.transform().SetLocalPosition({0, 0.5f, -1.9f});
  exhaust.transform().SetLocalEulerAngles({-20, 180, 0});
  ParticleSystem& smoke = exhaust.AddComponent<ParticleSystem>();
  smoke.rateOverTime = 25;
  smoke.startLifetime = {0.4f, 0.7f};
  smoke.startSpeed = {1, 2};
  smoke.startSize = {0.3f, 0.6f};
  smoke.simulationSpace = SimulationSpace::World;
  smoke.colorOverLifetime.keys = {{0, Color(1, 0.7f, 0.3f, 0.8f)}, {1, Color(0.5f, 0.5f, 0.5f, 0)}};
}

void AddBall() {
  Entity& ball = Entity::Create("Ball");
  Orbiter& roll = ball.AddComponent<Orbiter>();
  roll.centre = {0, 1.2f, 0};
  roll.radius = 4;
  roll.degreesPerSecond = -45;
  ball.AddComponent<MeshRenderer>(MeshBuilder::Sphere(1.2f, 32, 20), Material::Create(ShaderKind::Lit, {0.95f, 0.95f, 0.95f}))
      .castsShadow = true;
}

/// Forty labels over the middle of the screen, four of them a running clock, the rest fixed rich text.
void AddLabels() {
  Entity& root = Entity::Create("Interface");
  root.AddComponent<Canvas>().SetReferenceResolution({1280, 720});
  root.AddComponent<UiHost>();
  BenchClock& clock = root.AddComponent<BenchClock>();
  const char* const words[] = {"Player", "<color=#FFD700>Goal!</color>", "CPU 2", "Größe <size=18>ação</size>", "Şampiyon"};
  for (int i = 0; i < BenchScene::LABELS; ++i) {
    Entity& entity = Entity::Create("Label " + std::to_string(i), &root.transform());
    RectTransform::On(entity).Place({0, 1}, {0, 1}, {40 + static_cast<float>(i % 4) * 300, -180 - static_cast<float>(i / 4) * 34},
                                    {280, 32}, {0, 1});
    Label& label = entity.AddComponent<Label>();
    label.SetFontSize(24);
    label.SetAlignment(TextAnchor::MiddleLeft);
    label.SetText(std::string(words[i % 5]) + " " + std::to_string(i * 7));
    if (i % 10 == 0) clock.labels.emplace_back(label);
  }
}

} // namespace

void BenchScene::Build() {
  BuildBatch batch;
  AddCameraAndLight();
  AddArena();
  AddDecorations();
  for (int i = 0; i < CARS; ++i) AddCar(i);
  AddBall();
  Entity::Create("Hud").AddComponent<BenchHud>();
  AddLabels();
}

} // namespace vb
