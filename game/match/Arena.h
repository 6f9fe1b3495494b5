#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/match/ArenaSettings.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vb {
class Material;
class Renderer;
} // namespace vb

/// Re-dresses the fixed arena between matches: floor material and colours, board and booster colours
/// and which decorations show. It never moves the pitch, the goals or the faceoff spots.
class Arena : public vb::Component {
public:
  vb::Ref<vb::Renderer> _groundRenderer;          ///< the floor's renderer; receives the look's floor material
  std::shared_ptr<vb::Material> _groundMaterial;  ///< the floor material in use
  std::shared_ptr<vb::Material> _boardsMaterial;  ///< shared by every board
  std::shared_ptr<vb::Material> _boosterMaterial; ///< shared by every booster pad
  std::vector<ArenaSettings> _arenaSettings;      ///< all looks
  std::vector<int32_t> _arenaIdxByLevel;          ///< look index of match n (0-based); never empty

  /// Chooses and applies the look for the number of matches played (0 or more): the table's entry
  /// while there is one, else a random entry of the table.
  void SetupArenaForLevel(int level);
  /// Applies one look to the shared materials and the decorations.
  void SetupArena(const ArenaSettings& settings);
  /// The index into `_arenaSettings` that SetupArenaForLevel would use for `level` (draws a random
  /// number beyond the table); -1 when the table is empty.
  int PickLook(int level) const;
};
