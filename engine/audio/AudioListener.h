#pragma once

#include "engine/core/Component.h"

namespace vb {

/// The ears of the game. Sound is heard only while an enabled listener exists (one at a time; a
/// second one logs a warning); the master volume and the global pause are shared by all.
class AudioListener : public Component {
public:
  /// A listener, counted once it is enabled.
  AudioListener() = default;
  /// A copy starts uncounted; it counts once it is enabled.
  AudioListener(const AudioListener& other) : Component(other) {}

  /// Holds (true) or resumes every source; a held source's clock stands still.
  static void SetPause(bool paused);
  /// True while every source is held.
  static bool pause();
  /// Sets the master volume, clamped to [0, 1].
  static void SetVolume(float volume);
  /// The master volume.
  static float volume();
  /// The gain the output applies: the master volume while an enabled listener exists, else 0.
  static float outputGain();
  /// Enabled listeners on active entities.
  static int enabledCount();

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  void Uncount();
  bool _counted = false; ///< this listener is in enabledCount()
};

} // namespace vb
