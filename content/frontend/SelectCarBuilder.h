#pragma once

namespace vb {
class Entity;
}
namespace Tovi {
class SelectCar;
}

/// The car-select and upgrade screen: the card of the car on show (name, level, three stat bars, cards and
/// the upgrade with its price), the choose button, the browse arrows and the way back.
namespace SelectCarBuilder {

/// Builds the screen (hidden) under `root`.
Tovi::SelectCar& Build(vb::Entity& root);

} // namespace SelectCarBuilder
