// Four of the game's cars, driven by their computer drivers after a ball in a walled 60 x 110 box: the car
// side of a match (steering, friction, drive, contacts, screech, skid marks, flames, shadows) without the
// screens. Runs 10 simulated seconds to settle, then times 120 more at 1/60-s frames, counting heap
// allocations in the timed part. Prints the cost per simulated second and, last,
// "car allocations per simulated second: N".

#include "content/cars/CarDesigns.h"
#include "content/cars/CarFactory.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/audio/SoundManager.h"
#include "game/cars/Car.h"
#include "game/match/Ball.h"
#include "game/match/Gameplay_Driving.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

// Every heap allocation of the process is counted.
static long g_allocations = 0;
void* operator new(std::size_t size) {
  void* memory = (++g_allocations, std::malloc(size));
  return memory ? memory : throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr int SETTLE_FRAMES = 10 * 60;
constexpr int TIMED_FRAMES = 120 * 60;

void Wall(const vb::Vec3& at, const vb::Vec3& size) {
  vb::Entity& wall = vb::Entity::Create("Wall");
  wall.transform().SetPosition(at);
  wall.AddComponent<vb::BoxCollider>().SetSize(size);
}

vb::AudioClipPtr Clip(const char* name, double seconds) {
  const std::vector<float> samples(static_cast<size_t>(seconds * 8000), 0.1f);
  return vb::AudioClip::FromSamples(name, samples, 1, 8000);
}

Tovi::Ball& MakeBall() {
  vb::Entity& entity = vb::Entity::Create("Ball");
  entity.transform().SetPosition({0, 2.2f, 0});
  entity.AddComponent<vb::SphereCollider>().SetRadius(2.2f);
  entity.AddComponent<vb::RigidBody>().SetMass(3);
  return entity.AddComponent<Tovi::Ball>();
}

void BuildScene() {
  vb::BuildBatch batch;
  Wall({0, -0.5f, 0}, {64, 1, 116});
  for (float side : {-1.0f, 1.0f}) {
    Wall({side * 30.5f, 2, 0}, {1, 4, 112});
    Wall({0, 2, side * 56}, {62, 4, 1});
  }
  SoundManager& sound = vb::Entity::Create("Sound").AddComponent<SoundManager>();
  sound._sfxCrash = {Clip("crash", 0.4)};
  sound._sfxTireScreech = {Clip("screech", 0.6)};
  Tovi::Gameplay_Driving& director = vb::Entity::Create("Director").AddComponent<Tovi::Gameplay_Driving>();
  director._carTuning = CarFactory::Tuning();
  director._ball = MakeBall();
  const auto& designs = CarDesigns::All();
  const vb::Vec3 spots[] = {{-10, 0, -25}, {10, 0, -25}, {-10, 0, 25}, {10, 0, 25}};
  std::vector<Tovi::Car*> cars;
  for (int i = 0; i < 4; ++i) {
    const bool user = i < 2;
    Tovi::Car& car = CarFactory::Build(designs[static_cast<size_t>(i * 2)], spots[i], vb::Quat::Euler(0, user ? 0 : 180, 0));
    car.SetAttackDir(user ? 1 : -1);
    car._crashFx = CarFactory::BuildCrashEffects(1).front();
    cars.push_back(&car);
  }
  for (int i = 0; i < 4; ++i) cars[static_cast<size_t>(i)]->_teammate = *cars[static_cast<size_t>(i ^ 1)];
}

} // namespace

int main() {
  vb::Log::SetMinimumLevel(vb::LogLevel::Error); // no preference store here, and no need of one
  vb::Random::InitState(1);
  std::unique_ptr<vb::AudioSystem> audio = vb::AudioSystem::Create(vb::AudioMode::Silent);
  vb::PhysicsWorld physics;
  vb::World world;
  world.AddSystem(physics);
  world.AddSystem(*audio);
  BuildScene();
  for (int i = 0; i < SETTLE_FRAMES; ++i) world.RunFrame(FRAME);

  const long allocationsBefore = g_allocations;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < TIMED_FRAMES; ++i) world.RunFrame(FRAME);
  const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double simulated = TIMED_FRAMES * FRAME;
  std::printf("cars scene: %.0f µs per simulated second (%.0f× real time)\n", real / simulated * 1e6, simulated / real);
  std::printf("car allocations per simulated second: %.1f\n", static_cast<double>(g_allocations - allocationsBefore) / simulated);
  world.RemoveSystem(*audio);
  world.RemoveSystem(physics);
  return 0;
}
