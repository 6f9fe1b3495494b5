#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vec3.h"

#include <vector>

namespace vb {
class Camera;
class MeshRenderer;
struct Matrix4x4;
} // namespace vb
namespace Tovi {
class Gameplay_Driving;
} // namespace Tovi
class StadiumDressing;

/// Fades what stands between the screen camera (each view's, on a split screen) and the players' cars or the
/// ball during a match (goal frames, nets, boards, and the stands, roofs and rigs of the dressing shown), and
/// brings it back once the view is clear. Each frame it draws a line of some thickness from each camera to each of them and
/// eases every screen whose parts' boxes a line crosses towards `_hiddenOpacity` over `_fadeSeconds`,
/// the others back to opaque as fast. Only seen, so a world without a view skips it.
class OccluderFader : public vb::Component {
public:
  static constexpr bool PRESENTATION = true; ///< only seen: skipped in a world without a view

  /// A renderer that may come between, and the boxes (its local space) of its parts: a bent shape such
  /// as a goal frame blocks only where a part stands. No parts: the mesh's box.
  struct Screen {
    vb::Ref<vb::MeshRenderer> renderer;
    std::vector<vb::Bounds> parts;
  };

  std::vector<Screen> _screens; ///< content
  float _fadeSeconds = 0.2f;    ///< from opaque to hidden, and back
  float _hiddenOpacity = 0.2f;  ///< what is left of a screen in the way
  float _sightRadius = 0.8f;    ///< half the thickness of each line of sight

  /// True when a box (world axes) crosses a line of sight of this frame.
  bool Blocks(const vb::Bounds& worldBounds) const;
  /// `opacity` one frame on: towards hidden while one of `parts` (carried by `localToWorld`) blocks the view, else towards 1.
  float Faded(float opacity, const std::vector<vb::Bounds>& parts, const vb::Matrix4x4& localToWorld) const;

protected:
  /// Draws this frame's lines of sight and fades the screens.
  void LateUpdate() override;

private:
  void AimLines();

  vb::Ref<Tovi::Gameplay_Driving> _director;
  std::vector<vb::Vec3> _eyes;              ///< this frame's starts of the lines: the screen cameras shown
  std::vector<vb::Vec3> _targets;           ///< this frame's ends of the lines (none outside a match)
  std::vector<vb::Camera*> _cameras;        ///< scratch for this frame's screen cameras
  float _step = 0;                          ///< how far an opacity moves this frame
  std::vector<StadiumDressing*> _dressings; ///< scratch for this frame's shown dressings
};
