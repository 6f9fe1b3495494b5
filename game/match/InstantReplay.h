#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/match/ReplayBuffer.h"

#include <cstdint>
#include <memory>

namespace vb {
class Entity;
class VirtualCamera;
struct UiInput;
} // namespace vb

namespace Tovi {

class Gameplay_Driving;

/// The replay of a goal. While a match is played it keeps the last seconds of what was drawn (the ball,
/// the cars, their wheels and body roll) in a ring cleared at every faceoff. Asked to replay a goal (as the
/// goal's pause ends), it stops the world's game time (the clock, physics and every game-time wait hold, as in
/// a pause) and draws the last moment kept from the view as it was while the goal banner runs out, then plays
/// the seconds before the goal on real time from a broadcast camera high at the side and, for the finish, a
/// slow ball camera, under a REPLAY mark; any key, a click or pad A skips it. At the end the live poses are
/// drawn again and game time goes on where it stopped, so a match plays the same with or without replays.
/// Sits beside the match director.
class InstantReplay : public vb::Component {
public:
  static constexpr bool PRESENTATION = true; ///< only seen: skipped (records nothing) in a world without a view
  /// Preference key of the "Replays" setting: 1 on (the default), 0 off.
  static constexpr const char* REPLAYS = "REPLAYS";
  static constexpr double SECONDS = 5;            ///< what is kept and replayed before a goal
  static constexpr double SAMPLE_SECS = 1.0 / 60; ///< game time between frames kept

  vb::Ref<vb::VirtualCamera> _broadcastCamera; ///< high at the side, following the ball (content; placed here)
  vb::Ref<vb::VirtualCamera> _ballCamera;      ///< behind the ball, looking where it goes (content; placed here)
  vb::Ref<vb::Entity> _mark;                   ///< the REPLAY mark on the interface (content)
  double _ballCameraSecs = 1.5;                ///< the last seconds before the goal, seen from the ball camera
  float _ballCameraRate = 0.5f;                ///< playback speed from the ball camera (slow motion)
  float _holdSecs = 1.5f;                      ///< the frozen picture waits this long at most for the goal banner to go
  float _ignoreInputSecs = 0.25f;              ///< presses this soon after the freeze still belong to the driving
  vb::Vec3 _broadcastOffset{-52, 22, -6};      ///< the broadcast camera from the ball: off the side, high, a little behind
  float _broadcastSmoothSecs = 0.35f;          ///< how softly the broadcast camera follows the ball
  vb::Vec3 _ballCameraOffset{0, 4, -13};       ///< the ball camera from the ball: z along the ball's way, y up
  float _ballCameraLead = 6;                   ///< the ball camera looks this far ahead of the ball
  float _ballCameraSmoothSecs = 0.2f;          ///< how softly the ball camera follows

  /// The stored setting: on unless stored off (a value other than 0 or 1 logs and counts as on).
  static bool StoredOn();
  /// Stores the setting and saves.
  static void StoreOn(bool on);
  /// True for a frame's input that skips a replay: any key, a click or touch, pad A (or the interface's submit).
  static bool IsSkip(const vb::UiInput& input);

  /// Replays the goal scored at game time `goalTime`, from up to SECONDS before it to the end of its pause (call
  /// it as the pause ends). False, and nothing happens, where nobody watches (no view, an unattended run), with
  /// the setting off or with too little recorded.
  bool Begin(double goalTime);
  /// Ends the replay now (the skip inputs do this).
  void Skip();
  /// True from Begin until the replay ended: the faceoff waits meanwhile.
  bool isBusy() const { return _stage != Stage::Idle; }
  /// True while the recorded play runs on screen (after the frozen picture's hold).
  bool isPlaying() const { return _stage == Stage::Playing; }
  /// True while busy and in the frame it ended (its skip press is no other command).
  bool holdsInput() const;
  /// True while the ball camera shows the replay (the broadcast camera before it).
  bool onBallCamera() const { return _onBallCamera; }
  /// The recorded seconds (null before the first frame kept).
  const ReplayBuffer* buffer() const { return _buffer.get(); }
  /// The game time of the recorded picture on screen, and the span being replayed.
  double playhead() const { return _playhead; }
  double replayStart() const { return _from; }
  double replayEnd() const { return _to; }

protected:
  /// Plays the replay: holds, advances the picture by real time, cuts between cameras, hears a skip.
  void Update() override;
  /// Keeps the frame just drawn (after a faceoff, the ring starts afresh).
  void LateUpdate() override;
  /// A replay left behind would stop the game for good.
  void OnDisable() override;

private:
  enum class Stage : uint8_t { Idle, Holding, Playing };

  Gameplay_Driving* Director();
  void Record(const Gameplay_Driving& director);
  void SetBannerOnRealTime(bool realTime);
  void FreezeView();
  void StartPlaying();
  /// Recorded seconds shown per real second: slower from the ball camera.
  float PlaybackRate() const;
  void Show(const ReplayFrame& frame, float deltaTime);
  void PlaceCameras(const ReplayFrame& frame, float deltaTime);
  void End();

  vb::Ref<Gameplay_Driving> _director;
  std::unique_ptr<ReplayBuffer> _buffer;
  uint64_t _seenEvents = 0; ///< the serial of the last match event read
  bool _recording = false;  ///< replays on at the last faceoff
  Stage _stage = Stage::Idle;
  double _from = 0, _to = 0, _cutAt = 0, _playhead = 0;
  float _realSecs = 0;             ///< real time since Begin
  float _resumeScale = 1;          ///< the time scale the match had
  float _brainBlend = -1;          ///< the brain's blend time, put back a frame after the end (-1: nothing to put back)
  float _broadcastFieldOfView = 0; ///< the broadcast camera's own, while it holds the frozen view's
  bool _ballWasHidden = false;
  bool _bannerWasOnRealTime = false;
  bool _onBallCamera = false;
  bool _cameraPlaced = false;
  vb::Vec3 _cameraAt, _lookAt; ///< the live replay camera's smoothed place and aim
  uint64_t _endedOnFrame = UINT64_MAX;
};

} // namespace Tovi
