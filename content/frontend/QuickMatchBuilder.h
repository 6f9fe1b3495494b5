#pragma once

#include "engine/core/Ref.h"

namespace vb {
class Entity;
}
namespace Tovi {
class QuickMatchScreen;
}

/// The quick-match screen: the arena look, the length, the opponents' driver and strength and the car, each between
/// browse arrows; the last result; start (rematch after a match) and close.
namespace QuickMatchBuilder {

/// Builds the screen (hidden) under `root`.
vb::Ref<Tovi::QuickMatchScreen> Build(vb::Entity& root);

} // namespace QuickMatchBuilder
