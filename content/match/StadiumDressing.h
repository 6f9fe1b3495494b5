#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vb {
class Mesh;
} // namespace vb
namespace Tovi {
class Gameplay_Driving;
} // namespace Tovi
class OccluderFader;

/// What one look shows only to the eye (stands and their crowd, roofs or light rigs, sky, surroundings),
/// merged into a few meshes. They are made from the recipe the first time the dressing is drawn, so a run
/// without a picture, or a look never shown, builds none. The crowd stands in a few groups that sway a
/// little and jump for a while after each goal the match raises. No collider anywhere.
class StadiumDressing : public vb::Renderer {
public:
  static constexpr bool PRESENTATION = true; ///< only seen: skipped in a world without a view

  /// The groups the crowd is split into; each moves as one.
  static constexpr int CROWD_GROUPS = 4;

  /// One merged mesh and how it is drawn.
  struct Piece {
    std::shared_ptr<vb::Mesh> mesh;
    std::shared_ptr<vb::Material> material;
    int crowdGroup = -1;                 ///< 0 to CROWD_GROUPS - 1: moves with that part of the crowd; -1: stands still
    std::vector<vb::Bounds> screenParts; ///< boxes of its parts that may come between the camera and play (it then fades)
    float opacity = 1;                   ///< as drawn (below 1 while faded)
  };
  /// Makes the pieces of a look.
  using Recipe = std::function<std::vector<Piece>()>;

  Recipe recipe;            ///< run once, on the first draw
  float cheerSeconds = 6;   ///< how long the crowd jumps after a goal
  float jumpHeight = 0.45f; ///< how high the crowd jumps at first

  /// Starts the crowd jumping now.
  void Cheer();
  /// True once the pieces have been made.
  bool built() const { return _built; }
  /// The pieces made so far (none before the first draw).
  const std::vector<Piece>& pieces() const { return _pieces; }
  /// How far crowd group `group` is lifted at game time `time`.
  float CrowdLift(int group, float time) const;

  /// Fades the pieces that may screen play by the fader's lines of sight of this frame.
  void FadeScreens(const OccluderFader& fader);
  /// Makes the pieces if need be and adds them, the crowd lifted.
  void Collect(vb::RenderCollector& collector) const override;

protected:
  const vb::Material& defaultMaterial() const override;
  /// Cheers at the goals the match raised since the last frame.
  void LateUpdate() override;

private:
  void BuildOnce() const;

  // Drawing is the only moment the dressing is known to be seen, so it is made and kept up there.
  mutable std::vector<Piece> _pieces;
  mutable bool _built = false;
  vb::Ref<Tovi::Gameplay_Driving> _director;
  uint64_t _seen = 0;          ///< the serial of the last match event read
  float _cheerStart = -1.0e6f; ///< game time of the last cheer
};
