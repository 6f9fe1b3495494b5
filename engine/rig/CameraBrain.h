#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rig/CameraState.h"

#include <vector>

namespace vb {

class VirtualCamera;

/// Sits on the screen camera and shows the live virtual camera, each frame after the frame updates:
/// it writes the camera's pose and field of view. When the live camera changes it blends from what
/// the screen showed at that moment to the new camera over `defaultBlendTime` seconds of game time,
/// easing in and out; a blend time of 0 cuts. With no live camera the screen camera stays where it is. Several
/// brains (one per screen camera of a split screen) each show the virtual cameras of their own channel.
class CameraBrain : public Component {
public:
  static constexpr bool PRESENTATION = true; ///< only seen: skipped in a world without a view
  /// Bits of the virtual cameras' channels this brain shows (see VirtualCamera::channels).
  uint32_t channel = 1;
  /// Length of the blend to a newly live camera; changes take effect from the next switch.
  float defaultBlendTime = 1;

  /// The live virtual camera, or null.
  VirtualCamera* activeVirtualCamera() const { return _active.get(); }
  /// True while a blend runs.
  bool isBlending() const { return _blending; }
  /// Shakes the shown view for `seconds` of game time, `amplitude` world units at first and fading to
  /// none; a shake asked for while one runs replaces it when it is the stronger.
  void Shake(float amplitude, float seconds);
  /// The shake's offset this frame (zero when none runs).
  Vec3 shakeOffset() const;

protected:
  /// Picks the live camera, moves it, blends and writes the screen camera.
  void LateUpdate() override;

private:
  void SwitchTo(VirtualCamera* live, float aspect);
  CameraState Blend(const CameraState& target);
  CameraState shown() const;
  void Show(const CameraState& state);
  float aspect() const;

  /// The virtual camera that outranks the others (latest activation on a tie), or null.
  VirtualCamera* PickLive();

  Ref<VirtualCamera> _active;
  std::vector<VirtualCamera*> _candidates; ///< this frame's virtual cameras (kept to reuse its storage)
  CameraState _blendFrom;
  float _blendDuration = 0;
  float _blendElapsed = 0;
  bool _blending = false;
  bool _hasShown = false;
  float _shakeAmplitude = 0;
  float _shakeLength = 0;
  float _shakeLeft = 0;
};

} // namespace vb
