#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Prefs.h"
#include "game/audio/SoundManager.h"
#include "game/cars/Car.h"
#include "game/match/Gameplay_Driving.h"
#include "tests/engine/services/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace Tovi::test {

/// A car on a real physics world with a preference file, the engine's input system (fed by scripts) and a
/// silent sound manager. One frame is one physics step of 0.02 s. The car floats like the game's cars but
/// has no drag, so the driving rules show unblurred.
class CarRig : public ::testing::Test {
protected:
  CarRig() {
    store.Open(folder.File("prefs.db"));
    previousStore = vb::Prefs::Install(&store);
    world.AddSystem(input);
    world.AddSystem(physics);
    world.AddSystem(*audio);
  }
  ~CarRig() override {
    world.RemoveSystem(*audio);
    world.RemoveSystem(physics);
    world.RemoveSystem(input);
    vb::Prefs::Install(previousStore);
  }

  /// A player's car facing +z at `position`: body with wheels, two rear skid anchors, a steering wheel and a skid
  /// template that lays trails. It is awake but has not had its first frame.
  Car& MakeCar(const vb::Vec3& position = {}, float mass = 1) {
    vb::BuildBatch batch;
    vb::Entity& root = vb::Entity::Create("Car");
    root.transform().SetPosition(position);
    auto& collider = root.AddComponent<vb::BoxCollider>();
    collider.SetSize({2, 1, 4});
    collider.SetCenter({0, 0.7f, 0});
    auto& body = root.AddComponent<vb::RigidBody>();
    body.SetMass(mass);
    body.SetUseGravity(false);
    body.SetDrag(0);
    body.SetAngularDrag(0);
    body.SetMaxAngularVelocity(100);
    body.SetConstraints(vb::RigidBodyConstraints::FreezePositionY | vb::RigidBodyConstraints::FreezeRotationX |
                        vb::RigidBodyConstraints::FreezeRotationZ);
    Car& car = root.AddComponent<Car>();
    car._isHuman = true; // with no input it coasts; a computer driver would steer it
    car._settings.mass = mass;
    car._bodyObj = Child(root, "Body", {});
    for (const char* name : {"FL", "FR", "BL", "BR"}) car._tires.emplace_back(Child(root, name, {}).transform());
    for (const char* name : {"Skid FL", "Skid FR", "Skid BL", "Skid BR"})
      car._skidPos.emplace_back(Child(root, name, {}).transform());
    vb::Entity& wheel = Child(*car._bodyObj, "Steering Wheel", {0, 1, 0.5f});
    wheel.transform().SetLocalEulerAngles({40, 0, 0});
    car._steeringWheelCenter = wheel.transform();
    car._skidTemplate = vb::EntityTemplate([](vb::Transform* parent) -> vb::Entity& {
      vb::Entity& mark = vb::Entity::Create("Skid Mark", parent);
      mark.AddComponent<vb::TrailRenderer>();
      return mark;
    });
    return car;
  }

  /// An entity with a plain mesh under `parent`.
  static vb::Entity& Child(vb::Entity& parent, const std::string& name, const vb::Vec3& at) {
    vb::Entity& child = vb::Entity::Create(name, &parent.transform());
    child.transform().SetLocalPosition(at);
    child.AddComponent<vb::MeshRenderer>(vb::MeshBuilder::Box(vb::Vec3::one() * 0.3f), vb::Material::Create(vb::ShaderKind::Lit));
    return child;
  }

  /// A match director with nothing but its control mode and tuning (the cars read both from it).
  Gameplay_Driving& Director(eControlMode mode) {
    Gameplay_Driving& director = vb::Entity::Create("Director").AddComponent<Gameplay_Driving>();
    director.SetControlMode(mode);
    return director;
  }

  /// The sound manager with one crash and one 0.8-s screech clip.
  SoundManager& Sound() {
    vb::BuildBatch batch;
    SoundManager& sound = vb::Entity::Create("Sound").AddComponent<SoundManager>();
    sound._sfxCrash = {Clip("crash", 0.5)};
    sound._sfxTireScreech = {Clip("screech", 0.8)};
    return sound;
  }

  static vb::AudioClipPtr Clip(const std::string& name, double seconds) {
    const std::vector<float> samples(static_cast<size_t>(seconds * 1000), 0.1f);
    return vb::AudioClip::FromSamples(name, samples, 1, 1000);
  }

  /// Plays an input script from now.
  void Play(const std::string& script) {
    std::string error;
    auto parsed = vb::InputScript::Parse(script, error);
    ASSERT_TRUE(parsed) << error;
    input.PlayScript(*parsed);
  }

  /// Runs frames of one physics step each.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.RunFrame(0.02);
  }

  /// The car's velocity in its own axes (x right, z forward).
  static vb::Vec3 LocalVelocity(Car& car) { return car.transform().InverseTransformDirection(car.body()->velocity()); }

  vb::test::TempFolder folder;
  vb::PreferenceStore store;
  vb::PreferenceStore* previousStore = nullptr;
  std::unique_ptr<vb::AudioSystem> audio = vb::AudioSystem::Create(vb::AudioMode::Silent);
  vb::InputSystem input{vb::InputSystem::Source::None};
  vb::PhysicsWorld physics;
  vb::World world;
};

} // namespace Tovi::test
