#include "game/match/InstantReplay.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/UiInput.h"
#include "engine/render/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/services/Prefs.h"
#include "engine/ui/ClipAnimation.h"
#include "game/cars/Car.h"
#include "game/cars/CarLooks.h"
#include "game/match/Ball.h"
#include "game/match/Gameplay_Driving.h"
#include "game/match/MatchEvents.h"
#include "game/match/Message.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Tovi {
namespace {

constexpr const char* LOG_TAG = "Replay";
constexpr double MIN_REPLAY_SECS = 0.5;    ///< a shorter recording is not worth stopping the match for
constexpr float MAX_FRAME_SECS = 0.1f;     ///< a stalled frame moves the picture on no further than this
constexpr int PAD_A = 0;                   ///< the game controller's south button
constexpr double HEADING_SECS = 0.2;       ///< the ball's way is read over this much of its flight
constexpr float MIN_HEADING_METRES = 0.3f; ///< a ball moving less over that shows the way to the goal instead
constexpr float LOWEST_CAMERA = 1.2f;      ///< the ball camera stays above the floor
constexpr double GOAL_PAUSE_ROOM_SECS = 1; ///< kept beyond SECONDS: the play of a goal's pause

void SetActive(const vb::Ref<vb::VirtualCamera>& camera, bool active) {
  if (camera) camera->entity().SetActive(active);
}

/// The share of a gap closed over `deltaTime` when about 63 % of it closes in `secs`.
float Closing(float deltaTime, float secs) { return secs > 0 ? 1 - std::exp(-deltaTime / secs) : 1.0f; }

} // namespace

bool InstantReplay::StoredOn() {
  const int stored = vb::Prefs::GetInt(REPLAYS, 1);
  if (stored == 0 || stored == 1) return stored == 1;
  vb::Log::Warning(LOG_TAG, "unknown stored replays setting " + std::to_string(stored) + "; replays stay on");
  return true;
}

void InstantReplay::StoreOn(bool on) {
  vb::Prefs::SetInt(REPLAYS, on ? 1 : 0);
  vb::Prefs::Save();
}

Gameplay_Driving* InstantReplay::Director() {
  if (!_director) _director = GetComponent<Gameplay_Driving>();
  return _director.get();
}

// ---- recording ----

void InstantReplay::LateUpdate() {
  Gameplay_Driving* director = Director();
  if (!director || isBusy()) return;
  if (const MatchEvents* events = director->events()) {
    for (const MatchEvent& event : events->Since(_seenEvents)) {
      if (event.type != eMatchEvent::SetUp && event.type != eMatchEvent::KickOff) continue;
      if (_buffer) _buffer->Clear();
      _recording = StoredOn(); // the setting only changes in the menus; with replays off nothing is kept
    }
    _seenEvents = events->lastSerial();
  }
  if (_recording && director->isPlaying()) Record(*director);
}

void InstantReplay::Record(const Gameplay_Driving& director) {
  const double now = vb::Time::timeAsDouble();
  // Room for a goal's pause beside the seconds before the goal.
  if (!_buffer) _buffer = std::make_unique<ReplayBuffer>(SECONDS + GOAL_PAUSE_ROOM_SECS, SAMPLE_SECS);
  if (!_buffer->IsDue(now)) return;
  ReplayFrame frame;
  frame.time = now;
  if (const Ball* ball = director._ball.get())
    frame.ball = {ball->transform().drawnPosition(), ball->transform().drawnRotation()};
  for (const vb::Ref<Car>& ref : director._cars) {
    if (frame.carCount == ReplayFrame::MAX_CARS) break;
    ReplayCar& shown = frame.cars[frame.carCount++];
    const Car* car = ref.get();
    if (!car) continue;
    shown.pose = {car->transform().drawnPosition(), car->transform().drawnRotation()};
    if (const CarLooks* looks = car->looks()) looks->Capture(shown);
  }
  _buffer->Push(frame);
}

// ---- playing ----

bool InstantReplay::Begin(double goalTime) {
  const Gameplay_Driving* director = Director();
  if (isBusy() || !director || director->_unattended || !vb::World::Current().hasView() || !_buffer || !StoredOn()) return false;
  _from = std::max(_buffer->firstTime(), goalTime - SECONDS);
  _to = _buffer->lastTime();
  if (_to - _from < MIN_REPLAY_SECS) return false;
  _cutAt = std::max(_from, goalTime - _ballCameraSecs);
  _playhead = _to;
  _realSecs = 0;
  _stage = Stage::Holding;
  _resumeScale = vb::Time::timeScale();
  vb::Time::SetTimeScale(0);
  SetBannerOnRealTime(true);
  FreezeView();
  Show(_buffer->Sample(_to), 0);
  const long tenths = std::lround((_to - _from) * 10);
  vb::Log::Info(LOG_TAG, "replaying " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s of the goal");
  return true;
}

void InstantReplay::Skip() {
  if (isBusy()) End();
}

bool InstantReplay::holdsInput() const { return isBusy() || _endedOnFrame == vb::Time::frameCount(); }

bool InstantReplay::IsSkip(const vb::UiInput& input) {
  return input.keyPressed >= 0 || input.pointerPressed || input.submit || input.padButtonPressed == PAD_A;
}

void InstantReplay::Update() {
  if (_brainBlend >= 0 && !isBusy()) {
    // Put back a frame after the end, so the view the match goes on with is cut to, not blended from the replay.
    if (Gameplay_Driving* director = Director(); director && director->_mainCamBrain)
      director->_mainCamBrain->defaultBlendTime = _brainBlend;
    _brainBlend = -1;
  }
  if (!isBusy()) return;
  const float deltaTime = std::min(vb::Time::unscaledDeltaTime(), MAX_FRAME_SECS);
  _realSecs += deltaTime;
  if (_realSecs >= _ignoreInputSecs && IsSkip(vb::UiInput::current())) {
    End();
    return;
  }
  if (_stage == Stage::Holding) {
    // The goal's banner runs out over the frozen picture first.
    const Gameplay_Driving* director = Director();
    const Message* banner = director ? director->_msg.get() : nullptr;
    if (_realSecs < _holdSecs && banner && banner->entity().activeSelf()) return;
    StartPlaying();
    _playhead = _from;
  } else {
    _playhead += deltaTime * PlaybackRate();
    if (_playhead >= _to) {
      End();
      return;
    }
  }
  const ReplayFrame frame = _buffer->Sample(_playhead);
  Show(frame, deltaTime * PlaybackRate());
  PlaceCameras(frame, deltaTime);
}

// The goal banner's animation runs on game time; while game time stands it runs on real time, so that it ends.
void InstantReplay::SetBannerOnRealTime(bool realTime) {
  const Gameplay_Driving* director = Director();
  const Message* banner = director ? director->_msg.get() : nullptr;
  vb::ClipAnimation* clip = banner ? banner->GetComponent<vb::ClipAnimation>() : nullptr;
  if (!clip) return;
  if (realTime) _bannerWasOnRealTime = clip->useUnscaledTime();
  clip->SetUseUnscaledTime(realTime || _bannerWasOnRealTime);
}

// The view as the screen showed it last, held by the broadcast camera: the faceoff set meanwhile stays unseen.
void InstantReplay::FreezeView() {
  Gameplay_Driving* director = Director();
  vb::CameraBrain* brain = director ? director->_mainCamBrain.get() : nullptr;
  vb::VirtualCamera* held = _broadcastCamera.get();
  if (!brain || !held) return;
  _brainBlend = brain->defaultBlendTime;
  brain->defaultBlendTime = 0; // the brain's blends run on game time, which stands still
  _broadcastFieldOfView = held->fieldOfView;
  if (const vb::Camera* screen = brain->GetComponent<vb::Camera>()) held->fieldOfView = screen->fieldOfView;
  held->transform().SetPositionAndRotation(brain->transform().position(), brain->transform().rotation());
  held->entity().SetActive(true);
}

float InstantReplay::PlaybackRate() const { return _playhead >= _cutAt ? _ballCameraRate : 1.0f; }

void InstantReplay::StartPlaying() {
  _stage = Stage::Playing;
  if (_broadcastCamera && _broadcastFieldOfView > 0) _broadcastCamera->fieldOfView = _broadcastFieldOfView;
  Gameplay_Driving* director = Director();
  // The winning goal's ball has been put away; it is seen again for its replay.
  Ball* ball = director ? director->_ball.get() : nullptr;
  _ballWasHidden = ball && !ball->entity().activeSelf();
  if (_ballWasHidden) ball->entity().SetActive(true);
  _cameraPlaced = false;
  if (_mark) _mark->SetActive(true);
}

void InstantReplay::Show(const ReplayFrame& frame, float deltaTime) {
  const Gameplay_Driving* director = Director();
  if (!director) return;
  if (Ball* ball = director->_ball.get()) ball->transform().SetDrawnPose(frame.ball.position, frame.ball.rotation);
  for (size_t i = 0; i < frame.carCount && i < director->_cars.size(); ++i) {
    Car* car = director->_cars[i].get();
    if (!car) continue;
    car->transform().SetDrawnPose(frame.cars[i].pose.position, frame.cars[i].pose.rotation);
    if (CarLooks* looks = car->looks()) looks->ShowReplayed(frame.cars[i], deltaTime);
  }
}

void InstantReplay::PlaceCameras(const ReplayFrame& frame, float deltaTime) {
  const bool ballView = _playhead >= _cutAt;
  if (ballView != _onBallCamera || !_cameraPlaced) {
    SetActive(_broadcastCamera, !ballView);
    SetActive(_ballCamera, ballView);
    _onBallCamera = ballView;
    _cameraPlaced = false; // a cut
  }
  const vb::Vec3 ball = frame.ball.position;
  vb::Vec3 standAt, aimAt;
  if (ballView) {
    vb::Vec3 way = ball - _buffer->Sample(_playhead - HEADING_SECS).ball.position;
    way.y = 0;
    if (way.magnitude() < MIN_HEADING_METRES) way = {0, 0, _buffer->Sample(_to).ball.position.z >= 0 ? 1.0f : -1.0f};
    way = way.normalized();
    standAt = ball - way * -_ballCameraOffset.z + vb::Vec3{0, _ballCameraOffset.y, 0};
    standAt.y = std::max(standAt.y, LOWEST_CAMERA);
    aimAt = ball + way * _ballCameraLead;
  } else {
    standAt = {_broadcastOffset.x, _broadcastOffset.y, ball.z + _broadcastOffset.z};
    aimAt = {ball.x, ball.y * 0.5f, ball.z};
  }
  const float rate = PlaybackRate();
  const float closing = _cameraPlaced ? Closing(deltaTime * rate, ballView ? _ballCameraSmoothSecs : _broadcastSmoothSecs) : 1.0f;
  _cameraAt = vb::Vec3::LerpUnclamped(_cameraAt, standAt, closing);
  _lookAt = vb::Vec3::LerpUnclamped(_lookAt, aimAt, closing);
  _cameraPlaced = true;
  if (vb::VirtualCamera* camera = (ballView ? _ballCamera : _broadcastCamera).get()) {
    camera->transform().SetPosition(_cameraAt);
    camera->transform().LookAt(_lookAt);
  }
}

void InstantReplay::End() {
  if (Gameplay_Driving* director = Director()) {
    if (Ball* ball = director->_ball.get()) {
      ball->transform().ClearDrawnPose();
      if (_ballWasHidden) ball->entity().SetActive(false);
    }
    for (const vb::Ref<Car>& car : director->_cars) {
      if (!car) continue;
      car->transform().ClearDrawnPose();
      if (CarLooks* looks = car->looks()) looks->EndReplay();
    }
  }
  _ballWasHidden = false;
  if (_buffer) _buffer->Clear(); // play goes on from the faceoff
  if (_broadcastCamera && _broadcastFieldOfView > 0) _broadcastCamera->fieldOfView = _broadcastFieldOfView;
  _broadcastFieldOfView = 0;
  SetActive(_broadcastCamera, false);
  SetActive(_ballCamera, false);
  _onBallCamera = false;
  if (_mark) _mark->SetActive(false);
  SetBannerOnRealTime(false);
  vb::Time::SetTimeScale(_resumeScale);
  _stage = Stage::Idle;
  _endedOnFrame = vb::Time::frameCount();
}

void InstantReplay::OnDisable() {
  if (isBusy()) End();
  if (_brainBlend >= 0 && _director && _director->_mainCamBrain) _director->_mainCamBrain->defaultBlendTime = _brainBlend;
  _brainBlend = -1;
}

} // namespace Tovi
