// Steps the match world in miniature: four floating cars driven around a walled arena and a bouncing ball,
// with every contact delivered to listeners, through the engine's physics layer and (for scale) as the same
// scene on bare Bullet with only a count of the touching manifolds. Each is run three times and the median
// taken; heap allocations during the engine's timed steps are counted. The last line is the layer's rate.

#include "bench/common/HeapCount.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int RUNS = 3;
constexpr int WARM_UP_STEPS = 500;
constexpr int DEFAULT_STEPS = 20000;
constexpr float STEP = 0.02f;
constexpr int CAR_LAYER = 8;
constexpr int FLOOR_LAYER = 9;

constexpr float ACCELERATION = 20.0f;
constexpr float MAX_SPEED = 15.0f;
constexpr float TURN_ACCELERATION = 6.0f;
constexpr float LATERAL_FRICTION = 0.9f;

struct Box {
  btVector3 position;
  btVector3 size;
};
// Floor and walls of a 60 x 110 arena.
const std::array<Box, 5> ARENA = {{{{0, -0.5f, 0}, {64, 1, 116}},
                                   {{-31, 3, 0}, {2, 6, 116}},
                                   {{31, 3, 0}, {2, 6, 116}},
                                   {{0, 3, -56}, {64, 6, 2}},
                                   {{0, 3, 56}, {64, 6, 2}}}};
const std::array<btVector3, 4> CAR_STARTS = {{{-10, 0.5f, -20}, {10, 0.5f, -20}, {-10, 0.5f, 20}, {10, 0.5f, 20}}};
const btVector3 CAR_SIZE(2, 1, 4);
const btVector3 BALL_START(0, 8, 0);
constexpr float BALL_RADIUS = 1.5f;

/// Which way car `index` turns at step `step`: each car swings left and right on its own beat.
float TurnOf(int index, long step) { return ((step / (60 + 17 * index)) % 2 == 0) ? 1.0f : -1.0f; }

double Seconds(std::chrono::steady_clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// ---- through the engine -------------------------------------------------------------------------------------------

long g_contactCallbacks = 0;

/// Drives its car each step the way the game's cars do: thrust, a turn, most of the sideways slide removed.
class Driver : public vb::Component, public vb::ContactListener {
public:
  int index = 0;

protected:
  void Awake() override { _body = GetComponent<vb::RigidBody>(); }
  void FixedUpdate() override {
    vb::RigidBody& body = *_body;
    const vb::Vec3 local = transform().InverseTransformDirection(body.velocity());
    body.SetVelocity(transform().TransformDirection({local.x * LATERAL_FRICTION, local.y, local.z}));
    body.AddTorque({0, TurnOf(index, static_cast<long>(vb::Time::frameCount())) * TURN_ACCELERATION, 0},
                   vb::ForceMode::Acceleration);
    if (local.z < MAX_SPEED) body.AddForce(transform().forward() * ACCELERATION, vb::ForceMode::Acceleration);
  }
  void OnCollisionEnter(const vb::Collision&) override { ++g_contactCallbacks; }
  void OnCollisionStay(const vb::Collision&) override { ++g_contactCallbacks; }
  void OnCollisionExit(const vb::Collision&) override { ++g_contactCallbacks; }

private:
  vb::RigidBody* _body = nullptr;
};

/// Counts the ball's contacts.
class BallListener : public vb::Component, public vb::ContactListener {
protected:
  void OnCollisionEnter(const vb::Collision&) override { ++g_contactCallbacks; }
  void OnCollisionStay(const vb::Collision&) override { ++g_contactCallbacks; }
  void OnCollisionExit(const vb::Collision&) override { ++g_contactCallbacks; }
};

vb::Vec3 ToVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

void BuildEngineScene() {
  vb::Physics::IgnoreLayerCollision(CAR_LAYER, FLOOR_LAYER);
  auto bouncy = std::make_shared<vb::PhysicsMaterial>();
  bouncy->bounciness = 0.8f;
  for (size_t i = 0; i < ARENA.size(); ++i) {
    vb::Entity& part = vb::Entity::Create(i == 0 ? "Floor" : "Wall");
    part.SetLayer(i == 0 ? FLOOR_LAYER : 0);
    part.transform().SetPosition(ToVec(ARENA[i].position));
    auto& box = part.AddComponent<vb::BoxCollider>();
    box.SetSize(ToVec(ARENA[i].size));
    box.SetMaterial(bouncy);
  }
  for (size_t i = 0; i < CAR_STARTS.size(); ++i) {
    vb::Entity& car = vb::Entity::Create("Car");
    car.SetLayer(CAR_LAYER);
    car.transform().SetPosition(ToVec(CAR_STARTS[i]));
    car.transform().SetEulerAngles({0, 45.0f + 90.0f * static_cast<float>(i), 0});
    vb::BuildBatch batch; // the driver finds the body when it wakes
    car.AddComponent<vb::BoxCollider>().SetSize(ToVec(CAR_SIZE));
    auto& body = car.AddComponent<vb::RigidBody>();
    body.SetMass(10);
    body.SetDrag(0.5f);
    body.SetAngularDrag(3);
    body.SetConstraints(vb::RigidBodyConstraints::FreezePositionY | vb::RigidBodyConstraints::FreezeRotationX |
                        vb::RigidBodyConstraints::FreezeRotationZ);
    car.AddComponent<Driver>().index = static_cast<int>(i);
  }
  vb::Entity& ball = vb::Entity::Create("Ball");
  ball.transform().SetPosition(ToVec(BALL_START));
  auto& sphere = ball.AddComponent<vb::SphereCollider>();
  sphere.SetRadius(BALL_RADIUS);
  sphere.SetMaterial(bouncy);
  auto& body = ball.AddComponent<vb::RigidBody>();
  body.SetDrag(0.1f);
  body.SetVelocity({7, 0, 11});
  ball.AddComponent<BallListener>();
}

double RunEngine(int steps) {
  vb::PhysicsWorld physics;
  vb::World world;
  world.AddSystem(physics);
  BuildEngineScene();
  for (int i = 0; i < WARM_UP_STEPS; ++i) world.RunFrame(STEP);
  g_contactCallbacks = 0;
  const long allocationsBefore = vb::HeapCount::allocations();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < steps; ++i) world.RunFrame(STEP);
  const double seconds = Seconds(std::chrono::steady_clock::now() - start);
  std::printf("engine layer: %d steps in %.3f s, %ld contact callbacks, %ld heap allocations (%.0f steps per second)\n", steps,
              seconds, g_contactCallbacks, vb::HeapCount::allocations() - allocationsBefore, steps / seconds);
  return seconds;
}

// ---- bare Bullet, for scale ------------------------------------------------------------------------------------------

struct BareScene {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btRigidBody*> cars;

  btRigidBody& Add(std::unique_ptr<btCollisionShape> shape, float mass, const btVector3& position, int group, int mask) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    info.m_startWorldTransform.setOrigin(position);
    info.m_restitution = 0.8f;
    bodies.push_back(std::make_unique<btRigidBody>(info));
    shapes.push_back(std::move(shape));
    world.addRigidBody(bodies.back().get(), group, mask);
    return *bodies.back();
  }

  ~BareScene() {
    for (auto& body : bodies) world.removeRigidBody(body.get());
  }
};

void BuildBareScene(BareScene& scene) {
  constexpr int FLOOR = 1, WALLS = 2, CARS = 4, BALL = 8;
  for (size_t i = 0; i < ARENA.size(); ++i)
    scene.Add(std::make_unique<btBoxShape>(ARENA[i].size * 0.5f), 0, ARENA[i].position, i == 0 ? FLOOR : WALLS,
              i == 0 ? BALL : CARS | BALL);
  for (size_t i = 0; i < CAR_STARTS.size(); ++i) {
    btRigidBody& car = scene.Add(std::make_unique<btBoxShape>(CAR_SIZE * 0.5f), 10, CAR_STARTS[i], CARS, WALLS | CARS | BALL);
    car.getWorldTransform().setRotation(
        btQuaternion(btVector3(0, 1, 0), (45.0f + 90.0f * static_cast<float>(i)) * SIMD_RADS_PER_DEG));
    car.setLinearFactor(btVector3(1, 0, 1));
    car.setAngularFactor(btVector3(0, 1, 0));
    car.setDamping(0.01f, 0.06f);
    car.setActivationState(DISABLE_DEACTIVATION);
    scene.cars.push_back(&car);
  }
  btRigidBody& ball = scene.Add(std::make_unique<btSphereShape>(BALL_RADIUS), 1, BALL_START, BALL, FLOOR | WALLS | CARS);
  ball.setLinearVelocity(btVector3(7, 0, 11));
}

void DriveBare(BareScene& scene, long step) {
  for (size_t i = 0; i < scene.cars.size(); ++i) {
    btRigidBody& car = *scene.cars[i];
    const btMatrix3x3& basis = car.getWorldTransform().getBasis();
    btVector3 local = basis.transpose() * car.getLinearVelocity();
    car.setLinearVelocity(basis * btVector3(local.x() * LATERAL_FRICTION, local.y(), local.z()));
    car.applyTorque(btVector3(0, TurnOf(static_cast<int>(i), step) * TURN_ACCELERATION / car.getInvInertiaDiagLocal().y(), 0));
    if (local.z() < MAX_SPEED) car.applyCentralForce(basis.getColumn(2) * (ACCELERATION * 10));
  }
}

long CountTouches(btCollisionDispatcher& dispatcher) {
  long touching = 0;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
    touching += dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
  return touching;
}

double RunBare(int steps) {
  BareScene scene;
  BuildBareScene(scene);
  long step = 0;
  for (; step < WARM_UP_STEPS; ++step) {
    DriveBare(scene, step);
    scene.world.stepSimulation(STEP, 0, STEP);
  }
  long touches = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < steps; ++i, ++step) {
    DriveBare(scene, step);
    scene.world.stepSimulation(STEP, 0, STEP);
    touches += CountTouches(scene.dispatcher);
  }
  const double seconds = Seconds(std::chrono::steady_clock::now() - start);
  std::printf("bare Bullet:  %d steps in %.3f s, %ld touching manifolds (%.0f steps per second)\n", steps, seconds, touches,
              steps / seconds);
  return seconds;
}

/// The median time of RUNS runs.
double Median(double (*run)(int), int steps) {
  std::array<double, RUNS> seconds{};
  for (double& time : seconds) time = run(steps);
  std::sort(seconds.begin(), seconds.end());
  return seconds[RUNS / 2];
}

} // namespace

int main(int argc, char** argv) {
  const int steps = argc > 1 ? std::max(9000, std::atoi(argv[1])) : DEFAULT_STEPS;
  const double bare = Median(RunBare, steps);
  const double engine = Median(RunEngine, steps);
  std::printf("engine layer time / bare Bullet time (medians): %.2f\n", engine / bare);
  std::printf("fixed steps per second: %.0f\n", steps / engine);
  return 0;
}
