#include "content/cars/CarFactory.h"

#include "content/cars/CarDesigns.h"
#include "content/cars/CarEffects.h"
#include "content/cars/MeshKit.h"
#include "content/match/ArenaBuilder.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/cars/Car.h"

#include <memory>
#include <string>

namespace CarFactory {
namespace {

using vb::Color;
using vb::Quat;
using vb::Vec3;

const Color PLASTIC{1, 1, 1, 1};
const Color TYRE{0.13f, 0.13f, 0.15f, 1};
const Color HUB{0.8f, 0.8f, 0.82f, 1};
const Color SUIT{0.2f, 0.2f, 0.24f, 1};
const Color VISOR{0.12f, 0.14f, 0.2f, 1};

// The menus park the cars in a row outside the left boards, facing the pitch.
constexpr float PARKING_X = -40;
constexpr float PARKING_SPACING = 6.5f;

// Bodies turn hard and settle at once (see CarDesigns::Tuning); the cap only guards against spins from hits.
constexpr float ANGULAR_DRAG = 40;
constexpr float MAX_ANGULAR_VELOCITY = 8;
// A light drag lets a car coast a good way when the driver lets go.
constexpr float LINEAR_DRAG = 0.6f;

// Degrees of body roll at full slide: a toy car leans well out of its turns (the sign makes it lean outwards).
constexpr float ROLL_SCALE = -7;
constexpr vb::Vec2 ROLL_RANGE{1.5f, 8};
constexpr Vec3 TYRE_STEER{0, 7, 0}; // degrees of front-wheel steer per rad/s of yaw rate

// Toy paint: a highlight from the sun and a rim of sky light round the body.
constexpr float PAINT_GLOSS = 0.45f;

std::shared_ptr<vb::Material> Paint() {
  auto paint = vb::Material::Create(vb::ShaderKind::Lit, Color::white());
  paint->gloss = PAINT_GLOSS;
  return paint;
}

vb::Entity& Part(const std::string& name, vb::Transform& parent, const Vec3& at, std::shared_ptr<vb::Mesh> mesh,
                 const Quat& turn = Quat::identity()) {
  vb::Entity& part = vb::Entity::Create(name, &parent);
  part.transform().SetLocalPosition(at);
  part.transform().SetLocalRotation(turn);
  if (mesh) part.AddComponent<vb::MeshRenderer>(std::move(mesh), Paint());
  return part;
}

/// The car's own shape, the driver's helmet and shoulders.
std::shared_ptr<vb::Mesh> BodyMesh(const CarDesign& design) {
  MeshKit kit;
  design.shape(kit, design.frame);
  const Vec3 seat = design.frame.cockpit;
  kit.Add(*vb::MeshBuilder::RoundedBox({0.7f, 0.4f, 0.45f}, 0.15f, 2), seat + Vec3{0, 0.05f, 0}, SUIT);
  kit.Add(*vb::MeshBuilder::Sphere(0.3f, 16, 10), seat + Vec3{0, 0.45f, 0}, PLASTIC);
  kit.Add(*vb::MeshBuilder::RoundedBox({0.42f, 0.16f, 0.1f}, 0.05f, 2), seat + Vec3{0, 0.47f, 0.25f}, VISOR);
  return kit.Build();
}

/// A tyre with a light hub, its axle along x.
std::shared_ptr<vb::Mesh> WheelMesh(float radius, float width) {
  const Quat axle = Quat::FromToRotation(Vec3::up(), Vec3::right());
  MeshKit kit;
  kit.Add(*vb::MeshBuilder::Cylinder(radius, width, 20), Vec3::zero(), TYRE, axle);
  kit.Add(*vb::MeshBuilder::Cylinder(radius * 0.55f, width + 0.04f, 16), Vec3::zero(), HUB, axle);
  kit.Add(*vb::MeshBuilder::Cylinder(radius * 0.2f, width + 0.08f, 10), Vec3::zero(), TYRE, axle);
  // Spokes across the hub, so the wheel is seen to turn.
  for (float angle : {0.0f, 60.0f, 120.0f})
    kit.Add(*vb::MeshBuilder::Box({width + 0.06f, radius * 1.02f, radius * 0.14f}), Vec3::zero(), TYRE, Quat::Euler(angle, 0, 0),
            {1, 1, 1});
  return kit.Build();
}

/// A rim with three spokes, facing back along -z (towards the driver); it turns about its local z.
std::shared_ptr<vb::Mesh> SteeringWheelMesh() {
  const Quat facing = Quat::FromToRotation(Vec3::up(), Vec3::back());
  MeshKit kit;
  kit.Add(*vb::MeshBuilder::Ring(0.2f, 0.28f, 0.06f, 24), Vec3::zero(), TYRE, facing);
  for (float angle : {90.0f, 210.0f, 330.0f})
    kit.Add(*vb::MeshBuilder::Box({0.04f, 0.24f, 0.03f}), Vec3::zero(), TYRE, Quat::Euler(0, 0, angle), {1, 1, 1});
  kit.Add(*vb::MeshBuilder::Cylinder(0.07f, 0.06f, 12), Vec3::zero(), PLASTIC, facing);
  return kit.Build();
}

void AddPhysics(vb::Entity& root, const CarDesign& design) {
  const CarDesign::Frame& f = design.frame;
  root.SetLayer(CAR_LAYER);
  vb::Physics::IgnoreLayerCollision(CAR_LAYER, ArenaBuilder::FLOOR_LAYER);
  auto& collider = root.AddComponent<vb::BoxCollider>();
  collider.SetSize(f.size);
  // The box floats above the floor, so a car never rests on it (a standing contact would stop its drive).
  collider.SetCenter({0, f.rideHeight + f.size.y * 0.5f, 0});
  auto surface = std::make_shared<vb::PhysicsMaterial>();
  surface->dynamicFriction = surface->staticFriction = 0.15f; // glances off the boards and other cars
  surface->bounciness = 0.25f;
  collider.SetMaterial(std::move(surface));
  auto& body = root.AddComponent<vb::RigidBody>();
  body.SetMass(design.settings.mass);
  body.SetUseGravity(false);
  body.SetDrag(LINEAR_DRAG);
  body.SetAngularDrag(ANGULAR_DRAG);
  body.SetMaxAngularVelocity(MAX_ANGULAR_VELOCITY);
  body.SetConstraints(vb::RigidBodyConstraints::FreezePositionY | vb::RigidBodyConstraints::FreezeRotationX |
                      vb::RigidBodyConstraints::FreezeRotationZ);
}

void AddWheelsAndAnchors(Tovi::Car& car, const CarDesign::Frame& f) {
  vb::Transform& root = car.transform();
  const char* names[] = {"FL", "FR", "BL", "BR"};
  for (int i = 0; i < 4; ++i) {
    const bool front = i < 2;
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    const float radius = front ? f.frontWheel : f.rearWheel;
    const Vec3 hub{side * f.track, radius, front ? f.axle : -f.axle};
    vb::Entity& wheel = Part(std::string("Wheel ") + names[i], root, hub, WheelMesh(radius, f.wheelWidth));
    car._tires.emplace_back(wheel.transform());
    vb::Entity& anchor = Part(std::string("Skid ") + names[i], root, {hub.x, 0.03f, hub.z}, nullptr);
    car._skidPos.emplace_back(anchor.transform());
  }
}

void AddPresentation(Tovi::Car& car, const CarDesign& design) {
  const CarDesign::Frame& f = design.frame;
  vb::Entity& body = Part("Body", car.transform(), Vec3::zero(), BodyMesh(design));
  // The body's outline is the car's shadow from a high sun; the wheels under it add nothing to see.
  body.GetComponent<vb::MeshRenderer>()->castsShadow = true;
  car._bodyObj = body;
  const Vec3 wheelAt = f.cockpit + Vec3{0, 0.42f, 0.5f};
  // Tipped well back, so the wheel reads from the camera behind and above the car.
  vb::Entity& wheel = Part("Steering Wheel", body.transform(), wheelAt, SteeringWheelMesh(), Quat::Euler(50, 0, 0));
  car._steeringWheelCenter = wheel.transform();
  for (float side : {-1.0f, 1.0f}) {
    if (f.exhaust.x == 0 && side < 0) continue; // a single central nozzle
    vb::Entity& flame = CarEffects::BurstFlame(body.transform(), {f.exhaust.x * side, f.exhaust.y, f.exhaust.z - 0.1f});
    car._burstFx.emplace_back(flame.GetComponent<vb::ParticleSystem>());
    vb::Entity& trail = CarEffects::BurstTrail(body.transform(), {f.exhaust.x * side, f.exhaust.y, f.exhaust.z});
    car._burstTrails.emplace_back(trail.GetComponent<vb::TrailRenderer>());
  }
  CarEffects::Shadow(car.transform(), {f.size.x * 0.72f, 1, f.size.z * 0.6f});
  car._skidTemplate = CarEffects::SkidTemplate(f.wheelWidth * 0.9f);
}

} // namespace

Tovi::Car& Build(const CarDesign& design, const Vec3& position, const Quat& rotation) {
  vb::BuildBatch batch;
  vb::Entity& root = vb::Entity::Create(design.settings.name);
  root.transform().SetPositionAndRotation(position, rotation);
  AddPhysics(root, design);
  auto& car = root.AddComponent<Tovi::Car>();
  car._settings = design.settings;
  car._tireScreechTriggerAmt = design.screechTrigger;
  car._rollScale = ROLL_SCALE;
  car._rollLateralVelRange = ROLL_RANGE;
  car._tireRotation = TYRE_STEER;
  AddWheelsAndAnchors(car, design.frame);
  AddPresentation(car, design);
  car.SetDefaultColor();
  return car;
}

std::vector<vb::Ref<Tovi::Car>> BuildAll() {
  std::vector<vb::Ref<Tovi::Car>> cars;
  const auto& designs = CarDesigns::All();
  const float first = -0.5f * PARKING_SPACING * static_cast<float>(designs.size() - 1);
  for (size_t i = 0; i < designs.size(); ++i) {
    const Vec3 spot{PARKING_X, 0, first + PARKING_SPACING * static_cast<float>(i)};
    cars.emplace_back(Build(designs[i], spot, Quat::Euler(0, 90, 0)));
  }
  return cars;
}

std::vector<vb::Ref<vb::Entity>> BuildCrashEffects(int count) {
  std::vector<vb::Ref<vb::Entity>> effects;
  for (int i = 0; i < count; ++i) effects.emplace_back(CarEffects::Crash("Crash Fx " + std::to_string(i)));
  return effects;
}

Tovi::CarTuning Tuning() { return CarDesigns::Tuning(); }

} // namespace CarFactory
