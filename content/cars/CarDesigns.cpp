#include "content/cars/CarDesigns.h"

#include "content/cars/MeshKit.h"
#include "engine/render/MeshBuilder.h"

#include <cmath>

namespace CarDesigns {
namespace {

using vb::Color;
using vb::Quat;
using vb::Vec3;

// Paint is multiplied by the team colour: white shows it in full, greys shade it, near-black stays dark.
const Color PLASTIC{1, 1, 1, 1};
const Color SHADE{0.62f, 0.62f, 0.64f, 1};
const Color DEEP{0.36f, 0.36f, 0.4f, 1};
const Color DARK{0.16f, 0.16f, 0.18f, 1};
const Color GLASS{0.42f, 0.55f, 0.66f, 1};
const Color LAMP{1, 1, 0.92f, 1};

const vb::Mesh& Box() {
  static const auto mesh = vb::MeshBuilder::Box(Vec3::one());
  return *mesh;
}
const vb::Mesh& Rounded() {
  static const auto mesh = vb::MeshBuilder::RoundedBox(Vec3::one(), 0.18f, 2);
  return *mesh;
}
const vb::Mesh& Ball() {
  static const auto mesh = vb::MeshBuilder::Sphere(0.5f, 16, 10);
  return *mesh;
}
const vb::Mesh& Rod() {
  static const auto mesh = vb::MeshBuilder::Cylinder(0.5f, 1, 10);
  return *mesh;
}

/// A rounded block: size is its full extent.
void Block(MeshKit& kit, const Vec3& at, const Vec3& size, const Color& paint, const Quat& turn = Quat::identity()) {
  kit.Add(Rounded(), at, paint, turn, size);
}
/// A sharp-edged block.
void Slab(MeshKit& kit, const Vec3& at, const Vec3& size, const Color& paint, const Quat& turn = Quat::identity()) {
  kit.Add(Box(), at, paint, turn, size);
}
/// A rod of this radius from a to b.
void Bar(MeshKit& kit, const Vec3& a, const Vec3& b, float radius, const Color& paint) {
  const Vec3 along = b - a;
  kit.Add(Rod(), (a + b) * 0.5f, paint, Quat::FromToRotation(Vec3::up(), along), {2 * radius, along.magnitude(), 2 * radius});
}
/// Pipes along the car's axis, ending at the exhaust outlets, with a mirrored twin.
void Pipes(MeshKit& kit, const CarDesign::Frame& f, float length, float radius) {
  for (float side : {-1.0f, 1.0f}) {
    const Vec3 tip{f.exhaust.x * side, f.exhaust.y, f.exhaust.z};
    Bar(kit, tip + Vec3{0, 0, length}, tip, radius, SHADE);
    Bar(kit, tip + Vec3{0, 0, 0.05f}, tip, radius * 0.7f, DARK);
  }
}
/// Two headlamps on the nose.
void Lamps(MeshKit& kit, float x, float y, float z, float size) {
  for (float side : {-1.0f, 1.0f}) kit.Add(Ball(), {x * side, y, z}, LAMP, Quat::identity(), {size, size, size * 0.5f});
}

// ---- the eight silhouettes ----

// A dune buggy: a small open tub, a roll cage over the driver, a push bar.
void Scout(MeshKit& kit, const CarDesign::Frame& f) {
  Block(kit, {0, 0.62f, 0.1f}, {1.5f, 0.5f, 2.7f}, PLASTIC);
  Block(kit, {0, 0.72f, 1.25f}, {1.3f, 0.32f, 0.7f}, SHADE);
  Block(kit, {0, 0.8f, -1.05f}, {1.6f, 0.5f, 0.8f}, PLASTIC);
  for (float side : {-1.0f, 1.0f}) {
    Bar(kit, {0.62f * side, 0.85f, -0.55f}, {0.5f * side, 2.0f, -0.45f}, 0.07f, DARK);
    Bar(kit, {0.55f * side, 0.85f, 0.6f}, {0.45f * side, 1.75f, 0.25f}, 0.06f, DARK);
    Bar(kit, {0.45f * side, 1.75f, 0.25f}, {0.5f * side, 2.0f, -0.45f}, 0.06f, DARK);
  }
  Bar(kit, {-0.5f, 2.0f, -0.45f}, {0.5f, 2.0f, -0.45f}, 0.07f, DARK);
  Bar(kit, {-0.75f, 0.5f, 1.7f}, {0.75f, 0.5f, 1.7f}, 0.08f, DARK);
  Lamps(kit, 0.35f, 0.85f, 1.6f, 0.22f);
  Pipes(kit, f, 0.4f, 0.09f);
}

// A low roadster with a long bonnet and a tall rear wing.
void Bolt(MeshKit& kit, const CarDesign::Frame& f) {
  Block(kit, {0, 0.55f, 0}, {2.0f, 0.45f, 4.0f}, PLASTIC);
  Block(kit, {0, 0.72f, 1.1f}, {1.6f, 0.3f, 1.6f}, PLASTIC, Quat::Euler(4, 0, 0));
  Block(kit, {0, 0.85f, -1.2f}, {1.8f, 0.4f, 1.2f}, SHADE);
  Slab(kit, {0, 1.12f, 0.45f}, {1.4f, 0.45f, 0.06f}, GLASS, Quat::Euler(-30, 0, 0));
  Slab(kit, {0, 1.55f, -1.85f}, {2.2f, 0.08f, 0.55f}, DEEP, Quat::Euler(-8, 0, 0));
  for (float side : {-1.0f, 1.0f}) Slab(kit, {0.8f * side, 1.25f, -1.8f}, {0.08f, 0.55f, 0.35f}, DARK);
  Lamps(kit, 0.6f, 0.62f, 2.0f, 0.22f);
  Pipes(kit, f, 0.35f, 0.08f);
}

// A boxy little lorry: a tall cab without a roof and a crate on the back.
void Brick(MeshKit& kit, const CarDesign::Frame& f) {
  Slab(kit, {0, 0.65f, 0}, {2.3f, 0.55f, 3.8f}, DEEP);
  Block(kit, {0, 1.2f, 0.95f}, {2.2f, 0.9f, 1.6f}, PLASTIC);
  Slab(kit, {0, 1.85f, 1.55f}, {1.9f, 0.5f, 0.08f}, GLASS, Quat::Euler(-10, 0, 0));
  Block(kit, {0, 1.35f, -0.95f}, {2.1f, 1.2f, 1.7f}, SHADE);
  Slab(kit, {0, 1.98f, -0.95f}, {1.7f, 0.08f, 1.3f}, PLASTIC);
  Slab(kit, {0, 0.55f, 1.95f}, {2.4f, 0.3f, 0.2f}, DARK);
  Slab(kit, {0, 0.55f, -1.95f}, {2.4f, 0.3f, 0.2f}, DARK);
  Lamps(kit, 0.75f, 1.05f, 1.78f, 0.28f);
  Pipes(kit, f, 0.3f, 0.1f);
}

// A racer with a long pointed nose and side pipes.
void Viper(MeshKit& kit, const CarDesign::Frame& f) {
  Block(kit, {0, 0.5f, -0.2f}, {1.9f, 0.4f, 3.3f}, PLASTIC);
  Block(kit, {0, 0.48f, 1.55f}, {1.0f, 0.3f, 1.4f}, PLASTIC, Quat::Euler(6, 0, 0));
  Slab(kit, {0, 0.32f, 2.15f}, {2.1f, 0.06f, 0.45f}, DEEP);
  Block(kit, {0, 0.82f, -1.05f}, {1.3f, 0.45f, 1.3f}, SHADE);
  Slab(kit, {0, 1.35f, -1.35f}, {0.08f, 0.75f, 0.9f}, DEEP, Quat::Euler(-20, 0, 0));
  Slab(kit, {0, 0.95f, 0.55f}, {1.2f, 0.35f, 0.06f}, GLASS, Quat::Euler(-35, 0, 0));
  Lamps(kit, 0.35f, 0.5f, 2.2f, 0.16f);
  Pipes(kit, f, 1.6f, 0.1f);
}

// A monster truck: a high body on stilts over huge wheels, a light bar on the roll bar.
void Thunder(MeshKit& kit, const CarDesign::Frame& f) {
  Slab(kit, {0, 0.95f, 0}, {1.2f, 0.25f, 3.0f}, DARK);
  Block(kit, {0, 1.45f, 0.1f}, {2.1f, 0.6f, 3.4f}, PLASTIC);
  Block(kit, {0, 1.95f, -0.9f}, {1.9f, 0.45f, 1.0f}, SHADE);
  Slab(kit, {0, 2.05f, 0.45f}, {1.7f, 0.5f, 0.07f}, GLASS, Quat::Euler(-25, 0, 0));
  for (float side : {-1.0f, 1.0f}) Bar(kit, {0.85f * side, 1.7f, -0.4f}, {0.85f * side, 2.55f, -0.4f}, 0.07f, DARK);
  Bar(kit, {-0.85f, 2.55f, -0.4f}, {0.85f, 2.55f, -0.4f}, 0.08f, DARK);
  for (float x : {-0.5f, 0.0f, 0.5f}) kit.Add(Ball(), {x, 2.62f, -0.3f}, LAMP, Quat::identity(), {0.22f, 0.22f, 0.12f});
  Lamps(kit, 0.7f, 1.45f, 1.82f, 0.25f);
  Pipes(kit, f, 0.35f, 0.1f);
}

// A round bubble car with a single fin and a round exhaust.
void Comet(MeshKit& kit, const CarDesign::Frame& f) {
  kit.Add(Ball(), {0, 0.85f, 0}, PLASTIC, Quat::identity(), {2.2f, 1.1f, 3.6f});
  kit.Add(Ball(), {0, 1.2f, -0.9f}, SHADE, Quat::identity(), {1.2f, 0.8f, 1.1f});
  Slab(kit, {0, 1.65f, -1.35f}, {0.08f, 0.8f, 0.9f}, DEEP, Quat::Euler(-30, 0, 0));
  Slab(kit, {0, 1.45f, 0.65f}, {1.2f, 0.4f, 0.06f}, GLASS, Quat::Euler(-40, 0, 0));
  Slab(kit, {0, 0.5f, 0}, {2.3f, 0.12f, 2.6f}, DEEP);
  Lamps(kit, 0.45f, 0.95f, 1.72f, 0.24f);
  Pipes(kit, f, 0.35f, 0.16f);
}

// A heavy pusher: a wide low hull and a dozer blade at the front.
void Titan(MeshKit& kit, const CarDesign::Frame& f) {
  Slab(kit, {0, 0.75f, -0.1f}, {2.5f, 0.75f, 3.4f}, PLASTIC);
  Block(kit, {0, 1.35f, -0.9f}, {2.2f, 0.55f, 1.5f}, SHADE);
  Slab(kit, {0, 0.75f, 2.0f}, {2.8f, 0.9f, 0.22f}, DEEP, Quat::Euler(-12, 0, 0));
  for (float side : {-1.0f, 1.0f}) Bar(kit, {0.9f * side, 0.7f, 1.9f}, {0.9f * side, 0.85f, 1.2f}, 0.09f, DARK);
  Slab(kit, {0, 1.35f, 0.55f}, {2.0f, 0.45f, 0.07f}, GLASS, Quat::Euler(-20, 0, 0));
  Bar(kit, {0.85f, 1.3f, -1.5f}, {0.85f, 2.5f, -1.5f}, 0.13f, DARK);
  Lamps(kit, 0.95f, 1.1f, 1.58f, 0.22f);
  Pipes(kit, f, 0.3f, 0.11f);
}

// A wedge from the future: twin tail fins and side pods.
void Phantom(MeshKit& kit, const CarDesign::Frame& f) {
  Block(kit, {0, 0.55f, 0}, {1.6f, 0.45f, 4.0f}, PLASTIC);
  for (float side : {-1.0f, 1.0f}) {
    Block(kit, {0.95f * side, 0.5f, -0.3f}, {0.5f, 0.4f, 2.6f}, SHADE);
    Slab(kit, {0.75f * side, 1.25f, -1.6f}, {0.08f, 0.9f, 0.8f}, DEEP, Quat::Euler(-25, 0, 12 * side));
  }
  Slab(kit, {0, 0.72f, 1.5f}, {1.3f, 0.12f, 1.2f}, SHADE, Quat::Euler(8, 0, 0));
  Slab(kit, {0, 1.0f, 0.55f}, {1.2f, 0.4f, 0.06f}, GLASS, Quat::Euler(-45, 0, 0));
  Lamps(kit, 0.5f, 0.55f, 2.02f, 0.2f);
  Pipes(kit, f, 0.4f, 0.09f);
}

// The priciest cars (Titan, Phantom) cost half as many coins again at every level.
std::vector<Tovi::UpgradeCost> PremiumCosts() {
  std::vector<Tovi::UpgradeCost> costs = Tovi::CarSettings::DefaultUpgradeCosts();
  for (Tovi::UpgradeCost& row : costs) row.gold = row.gold * 3 / 2;
  return costs;
}

// Colours pair a light colour with a dark one (the red car's rivals are the light ones), so the sides differ in
// lightness as well as hue.
std::vector<CarDesign> MakeAll() {
  return {
      // Light and nimble: the best handling at every level, modest speed.
      {.settings = {.name = "CAR_SCOUT",
                    .mass = 14,
                    .handlingRange = {0.45f, 1},
                    .speedRange = {0.05f, 0.6f},
                    .boostRange = {0.1f, 0.6f},
                    ._userColor = {0.3f, 0.72f, 1},
                    ._cpuColor = {0.62f, 0.08f, 0.1f}},
       .frame = {.size = {1.9f, 1.3f, 3.5f},
                 .rideHeight = 0.2f,
                 .frontWheel = 0.58f,
                 .rearWheel = 0.72f,
                 .wheelWidth = 0.55f,
                 .axle = 1.25f,
                 .track = 1.0f,
                 .cockpit = {0, 0.95f, -0.2f},
                 .exhaust = {0.45f, 0.8f, -1.65f}},
       .shape = Scout},
      // Fast in a straight line, loose in the corners.
      {.settings = {.name = "CAR_BOLT",
                    .mass = 16,
                    .handlingRange = {0.1f, 0.6f},
                    .speedRange = {0.3f, 1},
                    .boostRange = {0.1f, 0.7f},
                    ._userColor = {1, 0.86f, 0.18f},
                    ._cpuColor = {0.32f, 0.12f, 0.58f}},
       .frame = {.size = {2.1f, 1.1f, 4.1f},
                 .rideHeight = 0.2f,
                 .frontWheel = 0.55f,
                 .rearWheel = 0.62f,
                 .wheelWidth = 0.5f,
                 .axle = 1.35f,
                 .track = 1.05f,
                 .cockpit = {0, 0.9f, -0.15f},
                 .exhaust = {0.55f, 0.45f, -2.05f}},
       .shape = Bolt},
      // Heavy and slow, shoves everything aside, strong boost to make up for it.
      {.settings = {.name = "CAR_BRICK",
                    .mass = 28,
                    .handlingRange = {0, 0.45f},
                    .speedRange = {0, 0.55f},
                    .boostRange = {0.2f, 0.8f},
                    ._userColor = {1, 0.56f, 0.16f},
                    ._cpuColor = {0.08f, 0.2f, 0.52f}},
       .frame = {.size = {2.4f, 1.9f, 4.0f},
                 .rideHeight = 0.25f,
                 .frontWheel = 0.62f,
                 .rearWheel = 0.62f,
                 .wheelWidth = 0.55f,
                 .axle = 1.3f,
                 .track = 1.1f,
                 .cockpit = {-0.45f, 1.45f, 0.7f},
                 .exhaust = {0.8f, 0.5f, -2.0f}},
       .shape = Brick},
      // Quick to pick up speed, sharp steering.
      {.settings = {.name = "CAR_VIPER",
                    .mass = 15,
                    .handlingRange = {0.3f, 0.85f},
                    .speedRange = {0.2f, 0.9f},
                    .boostRange = {0, 0.6f},
                    ._userColor = {0.45f, 0.92f, 0.32f},
                    ._cpuColor = {0.5f, 0.06f, 0.36f}},
       .frame = {.size = {1.95f, 1.0f, 4.4f},
                 .rideHeight = 0.18f,
                 .frontWheel = 0.5f,
                 .rearWheel = 0.6f,
                 .wheelWidth = 0.5f,
                 .axle = 1.45f,
                 .track = 1.0f,
                 .cockpit = {0, 0.8f, -0.35f},
                 .exhaust = {1.02f, 0.35f, -1.0f}},
       .shape = Viper},
      // Big wheels, big boost.
      {.settings = {.name = "CAR_THUNDER",
                    .mass = 24,
                    .handlingRange = {0.1f, 0.6f},
                    .speedRange = {0.1f, 0.75f},
                    .boostRange = {0.4f, 1},
                    ._userColor = {0.5f, 0.9f, 1},
                    ._cpuColor = {0.6f, 0.14f, 0.06f}},
       .frame = {.size = {2.3f, 2.0f, 3.6f},
                 .rideHeight = 0.3f,
                 .frontWheel = 0.95f,
                 .rearWheel = 0.95f,
                 .wheelWidth = 0.7f,
                 .axle = 1.25f,
                 .track = 1.2f,
                 .cockpit = {0, 1.75f, -0.25f},
                 .exhaust = {0.5f, 1.2f, -1.85f}},
       .shape = Thunder},
      // Round and balanced, with a strong burst.
      {.settings = {.name = "CAR_COMET",
                    .mass = 18,
                    .handlingRange = {0.25f, 0.8f},
                    .speedRange = {0.15f, 0.8f},
                    .boostRange = {0.3f, 1},
                    ._userColor = {1, 0.52f, 0.78f},
                    ._cpuColor = {0.04f, 0.36f, 0.36f}},
       .frame = {.size = {2.2f, 1.4f, 3.7f},
                 .rideHeight = 0.2f,
                 .frontWheel = 0.55f,
                 .rearWheel = 0.55f,
                 .wheelWidth = 0.45f,
                 .axle = 1.2f,
                 .track = 1.0f,
                 .cockpit = {0, 1.15f, 0.05f},
                 .exhaust = {0, 0.9f, -1.75f}},
       .shape = Comet},
      // The heaviest: slow to turn, unstoppable once going.
      {.settings = {.name = "CAR_TITAN",
                    .mass = 32,
                    .handlingRange = {0.05f, 0.5f},
                    .speedRange = {0.1f, 0.7f},
                    .boostRange = {0.2f, 0.9f},
                    ._userColor = {0.95f, 0.22f, 0.2f},
                    ._cpuColor = {0.55f, 0.92f, 1},
                    ._upgradeCosts = PremiumCosts()},
       .frame = {.size = {2.6f, 1.6f, 4.3f},
                 .rideHeight = 0.25f,
                 .frontWheel = 0.66f,
                 .rearWheel = 0.66f,
                 .wheelWidth = 0.6f,
                 .axle = 1.3f,
                 .track = 1.25f,
                 .cockpit = {-0.4f, 1.3f, -0.1f},
                 .exhaust = {0.85f, 2.5f, -1.5f}},
       .shape = Titan},
      // The best at everything, and priced like it.
      {.settings = {.name = "CAR_PHANTOM",
                    .mass = 20,
                    .handlingRange = {0.35f, 1},
                    .speedRange = {0.35f, 1},
                    .boostRange = {0.35f, 1},
                    ._userColor = {0.72f, 0.52f, 1},
                    ._cpuColor = {0.5f, 0.24f, 0.04f},
                    ._upgradeCosts = PremiumCosts()},
       .frame = {.size = {2.2f, 1.1f, 4.2f},
                 .rideHeight = 0.18f,
                 .frontWheel = 0.52f,
                 .rearWheel = 0.6f,
                 .wheelWidth = 0.5f,
                 .axle = 1.4f,
                 .track = 1.05f,
                 .cockpit = {0, 0.85f, -0.3f},
                 .exhaust = {0.35f, 0.5f, -2.05f}},
       .shape = Phantom},
  };
}

} // namespace

const std::vector<CarDesign>& All() {
  static const std::vector<CarDesign> cars = MakeAll();
  return cars;
}

Tovi::CarTuning Tuning() {
  Tovi::CarTuning t;
  // The bodies carry a strong angular drag (see CarFactory), so a rotate force settles at force / drag
  // radians per second: 2.75 to 5 rad/s, a snappy half turn in well under a second at the top.
  t.rotateForceRange = {110, 200};
  // Fraction of sideways slide kept per step: better handling grips harder (0.8 drifts, 0.65 bites).
  t.lateralFrictionRange = {0.8f, 0.65f};
  // Top speed within about 0.6 s, quicker at higher levels; the pitch is five to eight car lengths a second.
  t.accelRateRange = {30, 54};
  t.maxSpeedRange = {18, 28};
  // A burst is a strong shove up to a cap half as fast again: enough to beat a rival to the ball, not to fly.
  t.burstAccelScaleRange = {1.8f, 3};
  t.maxBurstSpeedScaleRange = {1.3f, 1.6f};
  return t;
}

} // namespace CarDesigns
