#pragma once

#include "engine/math/Vec3.h"
#include "game/cars/CarSettings.h"
#include "game/cars/CarTuning.h"

#include <vector>

class MeshKit;

/// The look and the numbers of one of the game's cars.
struct CarDesign {
  /// The measures a body shape is drawn to (car space: x right, y up, z forward, origin on the floor).
  struct Frame {
    vb::Vec3 size;           ///< collider: width, height, length
    float rideHeight = 0.2f; ///< bottom of the collider above the floor
    float frontWheel = 0.6f; ///< front wheel radius
    float rearWheel = 0.6f;  ///< rear wheel radius
    float wheelWidth = 0.5f; ///< tyre width
    float axle = 1.3f;       ///< z of the front axle (the rear one mirrors it)
    float track = 1.1f;      ///< x of the wheel centres
    vb::Vec3 cockpit;        ///< where the driver sits (the steering wheel stands just ahead)
    vb::Vec3 exhaust;        ///< outlet of the right pipe; the left one mirrors it in x
  };
  /// Adds the car's own silhouette (everything but wheels, driver and steering wheel) to the body kit.
  using Shape = void (*)(MeshKit& kit, const Frame& frame);

  Tovi::CarSettings settings; ///< name, levels, mass, ranges, team colours, price list
  Frame frame;                ///< measures
  Shape shape = nullptr;      ///< silhouette
  float screechTrigger = 4;   ///< sideways speed at which the tyres squeal and mark: hard turns and slides, not lane changes
};

/// The eight cars in selection order, and the game-wide numbers they share.
namespace CarDesigns {

/// Every car, the starter first.
const std::vector<CarDesign>& All();
/// The tuning ranges that car levels map into.
Tovi::CarTuning Tuning();

} // namespace CarDesigns
