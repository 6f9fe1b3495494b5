#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <memory>
#include <vector>

namespace vb {
class Entity;
class Material;
} // namespace vb

/// One look of the arena: a floor material, the colours of floor, boards and booster pads, and the
/// decoration entities shown with it. A plain record filled in the content.
struct ArenaSettings {
  std::shared_ptr<vb::Material> groundMaterial; ///< the floor material of this look
  vb::Color groundColor{0, 0, 0, 0};            ///< main colour given to the floor material
  vb::Color boardColor{0, 0, 0, 0};             ///< main colour of the boards material
  vb::Color boosterColor{1, 0, 0, 1};           ///< main colour of the booster material, also its tint
  std::vector<vb::Ref<vb::Entity>> decorations; ///< shown with this look, hidden with the others
};
