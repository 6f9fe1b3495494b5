#include "tests/scenes/TestScene.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "tests/scenes/Orbiter.h"
#include "tests/scenes/OverlayPanel.h"
#include "tests/scenes/SceneLabels.h"

#include <string>

namespace vb {
namespace {

MeshRenderer& AddShape(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                       const Vec3& position) {
  Entity& entity = Entity::Create(name);
  entity.transform().SetPosition(position);
  return entity.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

MeshRenderer& AddShape(const std::string& name, std::shared_ptr<Mesh> mesh, const Color& color, const Vec3& position) {
  return AddShape(name, std::move(mesh), Material::Create(ShaderKind::Lit, color), position);
}

Camera& AddCamera() {
  Entity& entity = Entity::Create("Main Camera");
  entity.SetTag("MainCamera");
  entity.transform().SetPosition({0, 5, -10});
  entity.transform().LookAt(Vec3(0, 1, 2));
  Camera& camera = entity.AddComponent<Camera>();
  camera.backgroundColor = {0.45f, 0.62f, 0.85f, 1};
  return camera;
}

void AddLight() {
  Entity& entity = Entity::Create("Sun");
  entity.transform().SetEulerAngles({50, -30, 0});
  entity.AddComponent<Light>();
}

void AddArena() {
  AddShape("Floor", MeshBuilder::Plane(24, 24, 4), {0.32f, 0.52f, 0.30f}, Vec3::zero());
  const Color wall{0.75f, 0.78f, 0.85f};
  AddShape("Wall North", MeshBuilder::Box({24, 1.5f, 0.5f}), wall, {0, 0.75f, 12});
  AddShape("Wall South", MeshBuilder::Box({24, 1.5f, 0.5f}), wall, {0, 0.75f, -12});
  AddShape("Wall East", MeshBuilder::Box({0.5f, 1.5f, 24}), wall, {12, 0.75f, 0});
  AddShape("Wall West", MeshBuilder::Box({0.5f, 1.5f, 24}), wall, {-12, 0.75f, 0});
}

void AddProps() {
  AddShape("Yellow Box", MeshBuilder::RoundedBox(Vec3::one() * 1.5f, 0.25f), {0.95f, 0.80f, 0.15f}, {-4, 0.75f, 3}).castsShadow =
      true;
  AddShape("Blue Box", MeshBuilder::Box(Vec3::one() * 1.5f), {0.15f, 0.35f, 0.90f}, {4, 0.75f, 3}).castsShadow = true;
  AddShape("Pillar", MeshBuilder::Cylinder(0.5f, 2), {0.70f, 0.25f, 0.75f}, {-2.5f, 1, 7}).castsShadow = true;
  AddShape("Ring", MeshBuilder::Ring(0.8f, 1.2f, 0.1f), {0.95f, 0.95f, 0.95f}, {3, 0.05f, -2});
  AddShape("Arrow", MeshBuilder::Arrow(2, 1, 0.1f), {1.0f, 0.55f, 0.10f}, {-3, 0.01f, -3});
}

void AddSphere(TestSceneLayout& layout) {
  layout.sphereCentre = {0, 1, 2};
  layout.sphereRadius = 1;
  layout.sphereColor = {0.90f, 0.12f, 0.10f};
  AddShape("Sphere", MeshBuilder::Sphere(layout.sphereRadius), layout.sphereColor, layout.sphereCentre);
  AddShape("Sphere Shadow", MeshBuilder::SoftDisc(1.3f), Material::Create(ShaderKind::Transparent, {0, 0, 0, 0.6f}),
           {0, 0.01f, 2});
}

void AddFountain() {
  Entity& entity = Entity::Create("Fountain");
  entity.transform().SetPosition({5, 0.3f, 7});
  entity.transform().SetEulerAngles({-90, 0, 0}); // forward points up
  ParticleSystem& particles = entity.AddComponent<ParticleSystem>();
  particles.rateOverTime = 60;
  particles.startLifetime = {0.8f, 1.2f};
  particles.startSpeed = {3, 4};
  particles.startSize = {0.3f, 0.5f};
  particles.startColor = {{1, 0.6f, 0.1f, 1}, {1, 0.9f, 0.3f, 1}};
  particles.colorOverLifetime.keys = {{0, Color::white()}, {1, Color(1, 1, 1, 0)}};
  particles.gravityModifier = 0.5f;
  particles.shapeAngle = 15;
  particles.shapeRadius = 0.2f;
}

void AddTrail() {
  Entity& entity = Entity::Create("Skid");
  Orbiter& orbiter = entity.AddComponent<Orbiter>();
  orbiter.centre = {0, 0.02f, 2};
  orbiter.radius = 3.5f;
  orbiter.degreesPerSecond = 120;
  TrailRenderer& trail = entity.AddComponent<TrailRenderer>();
  trail.time = 2;
  trail.width = 0.35f;
}

} // namespace

TestSceneLayout TestScene::Build() {
  BuildBatch batch;
  TestSceneLayout layout;
  layout.camera = AddCamera();
  AddLight();
  AddArena();
  AddProps();
  AddSphere(layout);
  AddFountain();
  AddTrail();
  layout.panel = Entity::Create("Panel").AddComponent<OverlayPanel>();
  layout.labels = SceneLabels::Build();
  return layout;
}

} // namespace vb
