#pragma once

namespace vb {
class Entity;
}
namespace Tovi {
class AddItemsScreen;
}

/// The more-cards and more-coins pop-ups the upgrade opens when the player is short.
namespace PopupBuilder {

/// Which of the two.
enum class Kind { Cards, Coins };

/// Builds the pop-up (hidden) under `root`.
Tovi::AddItemsScreen& Build(vb::Entity& root, Kind kind);

} // namespace PopupBuilder
