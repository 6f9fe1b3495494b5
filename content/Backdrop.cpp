#include "content/Backdrop.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

#include <string>

namespace Backdrop {
namespace {

constexpr float HALF_WIDTH = 30;
constexpr float HALF_LENGTH = 55;
const vb::Color TURF{0.24f, 0.56f, 0.28f, 1};
const vb::Color LINES{0.92f, 0.96f, 0.92f, 1};
const vb::Color BOARDS{0.16f, 0.22f, 0.42f, 1};
const vb::Color USER_GOAL{0.20f, 0.55f, 1.0f, 1};
const vb::Color CPU_GOAL{1.0f, 0.36f, 0.20f, 1};

void Shape(const std::string& name, std::shared_ptr<vb::Mesh> mesh, const vb::Color& color, const vb::Vec3& position,
           const vb::Vec3& euler = vb::Vec3::zero()) {
  vb::Entity& entity = vb::Entity::Create(name);
  entity.transform().SetPosition(position);
  entity.transform().SetEulerAngles(euler);
  entity.AddComponent<vb::MeshRenderer>(std::move(mesh), vb::Material::Create(vb::ShaderKind::Lit, color));
}

void Pitch() {
  Shape("Floor", vb::MeshBuilder::Plane(2 * HALF_WIDTH, 2 * HALF_LENGTH, 8), TURF, vb::Vec3::zero());
  Shape("Halfway Line", vb::MeshBuilder::Box({2 * HALF_WIDTH - 2, 0.02f, 0.4f}), LINES, {0, 0.01f, 0});
  Shape("Centre Circle", vb::MeshBuilder::Ring(8.6f, 9, 0.02f), LINES, {0, 0.01f, 0});
  for (int side : {-1, 1}) {
    const float z = side * HALF_LENGTH;
    Shape("Boards Long " + std::to_string(side), vb::MeshBuilder::Box({0.8f, 2.5f, 2 * HALF_LENGTH}), BOARDS,
          {side * HALF_WIDTH, 1.25f, 0});
    // The end boards leave a mouth for the goal.
    for (int part : {-1, 1})
      Shape("Boards End", vb::MeshBuilder::Box({HALF_WIDTH - 8, 2.5f, 0.8f}), BOARDS, {part * (HALF_WIDTH + 8) * 0.5f, 1.25f, z});
    const vb::Color goal = side > 0 ? CPU_GOAL : USER_GOAL;
    Shape("Goal Back", vb::MeshBuilder::Box({16, 6, 0.5f}), goal * 0.8f, {0, 3, z + side * 4});
    Shape("Goal Roof", vb::MeshBuilder::Box({16, 0.4f, 4}), goal, {0, 6, z + side * 2});
    for (int post : {-1, 1}) Shape("Goal Post", vb::MeshBuilder::Cylinder(0.35f, 6), goal, {post * 8.0f, 3, z});
    Shape("Goal Line", vb::MeshBuilder::Box({16, 0.02f, 0.4f}), LINES, {0, 0.01f, z - side * 0.2f});
  }
}

void Ball() {
  Shape("Ball", vb::MeshBuilder::Sphere(2.2f, 32, 20), {0.97f, 0.97f, 0.95f, 1}, {0, 2.2f, 0});
  Shape("Ball Band", vb::MeshBuilder::Ring(2.18f, 2.26f, 0.5f, 48), {1.0f, 0.55f, 0.1f, 1}, {0, 2.2f, 0});
}

void CameraAndSun() {
  vb::Entity& camera = vb::Entity::Create("Main Camera");
  camera.SetTag("MainCamera");
  camera.transform().SetPosition({-4, 16, -40});
  camera.transform().LookAt(vb::Vec3(6, 0, 8));
  camera.AddComponent<vb::Camera>().backgroundColor = {0.42f, 0.62f, 0.88f, 1};
  camera.AddComponent<vb::AudioListener>();

  vb::Entity& sun = vb::Entity::Create("Sun");
  sun.transform().SetEulerAngles({55, -35, 0});
  sun.AddComponent<vb::Light>();
}

} // namespace

void Build() {
  Pitch();
  Ball();
  CameraAndSun();
}

} // namespace Backdrop
