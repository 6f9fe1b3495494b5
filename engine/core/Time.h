#pragma once

#include <cstdint>

namespace vb {

/// The clocks of one world. Game time is scaled and advanced by the frame loop; real time is the sum of
/// unscaled frame times (the wall clock in a window, the fixed frame time in a headless run).
struct TimeState {
  double time = 0;             ///< game time at the current frame
  double fixedTime = 0;        ///< game time of the last physics step
  double realTime = 0;         ///< unscaled time since start
  double sceneLoadTime = 0;    ///< game time at which the active scene loaded
  float deltaTime = 0;         ///< scaled time of this frame
  float unscaledDeltaTime = 0; ///< unscaled time of this frame
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f; ///< a longer frame counts as this long (stops the physics spiral)
  float timeScale = 1;
  uint64_t frameCount = 0;
  bool inFixedStep = false;

  /// Game time as the running callback sees it: the step's time inside physics steps, else the frame's.
  double now() const { return inFixedStep ? fixedTime : time; }
};

/// Read access to the current world's clocks, as game code uses them.
class Time {
public:
  /// Scaled frame time; the fixed step while physics-step callbacks run.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  /// Game time; the time of the physics step while physics-step callbacks run.
  static float time();
  static double timeAsDouble();
  static float fixedTime();
  /// Unscaled seconds since the world started.
  static float realtimeSinceStartup();
  static double realtimeAsDouble();
  /// Game seconds since the active scene finished loading.
  static float timeSinceLevelLoad();
  static float timeScale();
  /// Sets the game-time scale; negative values count as 0.
  static void SetTimeScale(float scale);
  static uint64_t frameCount();
};

} // namespace vb
