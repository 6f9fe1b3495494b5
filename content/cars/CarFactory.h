#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "game/cars/CarTuning.h"

#include <vector>

struct CarDesign;

namespace vb {
class Entity;
}
namespace Tovi {
class Car;
}

/// Builds the game's cars in code: body, cabin, driver, steering wheel, big wheels, exhausts, skid anchors,
/// burst flames and a blob shadow on a floating physics body, plus the crash effects the match hands out.
namespace CarFactory {

/// Physics layer of the cars' bodies; the arena's floor layer (the floor and the boards' sloped feet) lets
/// them through, as they float at a fixed height and could not climb a foot.
constexpr int CAR_LAYER = 9;

/// Every car, in selection order, parked in a row beside the pitch (each spot is that car's menu pose).
std::vector<vb::Ref<Tovi::Car>> BuildAll();
/// One car at a pose, in the active scene.
Tovi::Car& Build(const CarDesign& design, const vb::Vec3& position, const vb::Quat& rotation);
/// Crash effects, one per car of a match, inactive until a car's crash shows one.
std::vector<vb::Ref<vb::Entity>> BuildCrashEffects(int count);
/// The game-wide tuning ranges that car levels map into (the match director's `_carTuning`).
Tovi::CarTuning Tuning();

} // namespace CarFactory
