#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <limits>
#include <vector>

namespace vb {
class AudioSource;
class Entity;
class Transform;
} // namespace vb

namespace Tovi {

class Car;
struct ReplayCar;

/// What a car shows and sounds like as it drives, posed each frame from what its last physics step left
/// (sideways speed, yaw rate, aim angle, the drive command): tyre screech and skid marks while it
/// slides, wheels rolling and steering, steering wheel and body roll, burst flames, trails and roar (growing with
/// speed, `BurstLooks`) and the aim arrow. Its car adds it at
/// creation and reads nothing of it, so a world without a view, which never runs it, plays the same match.
class CarLooks : public vb::Component {
public:
  static constexpr bool PRESENTATION = true; ///< only seen and heard: skipped in a world without a view

  vb::Ref<vb::AudioSource> _tireScreechSource;   ///< the car's own screech source, made before the first frame
  vb::Ref<vb::AudioSource> _burstSource;         ///< the car's own burst roar, made before the first frame
  float _tireScreechTimeout = 0;                 ///< seconds before another screech may start
  std::vector<vb::Ref<vb::Entity>> _activeSkids; ///< skid marks being laid now

  /// Removes every skid mark being laid and the burst trails (the car placed, stopped or parked).
  void ClearSkids();
  /// Writes what the looks show now (the wheels' and the body's turns, the flames) into a replay's car.
  void Capture(ReplayCar& into) const;
  /// Shows a replay's car instead of the live looks until EndReplay: its wheels and body turned as recorded,
  /// its flames as they were, moved on by `deltaTime` (game time stands still), no marks, trails, screech or roar.
  void ShowReplayed(const ReplayCar& shown, float deltaTime);
  /// Goes back to the live looks (posed afresh at the next frame).
  void EndReplay();
  /// True between ShowReplayed and EndReplay.
  bool isReplaying() const { return _replaying; }

protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

private:
  Car* car();
  /// Starts or stops the burst flames.
  static void ShowBurst(const Car& car, bool bursting);
  void UpdateBurstTrailsAndRoar(const Car& car);
  /// Stops laying skid marks and burst trails and the roar, as a replay starts.
  void StopLiveTraces(Car& car);
  void UpdateScreechAndSkids(Car& car);
  void StartSkids(Car& car);
  /// Lets go of every mark being laid; destroys them too when asked.
  void DetachSkids(Car& car, bool destroy);
  void UpdateWheelsAndRoll(Car& car);
  void PoseTires(Car& car, float yawRate);
  void UpdateAimArrow(Car& car);

  vb::Ref<Car> _car;
  bool _replaying = false;
  bool _wasLive = false;                                         ///< the car was active and enabled at the last frame
  float _shownYawRate = std::numeric_limits<float>::quiet_NaN(); ///< yaw rate the wheels were last posed for
  float _shownRoll = std::numeric_limits<float>::quiet_NaN();    ///< body roll last posed
  double _rolledDistance = 0;                                    ///< metres the car has rolled forward (backwards lowers it)
  double _shownRolledDistance = std::numeric_limits<double>::quiet_NaN(); ///< distance the wheels were last turned for
};

} // namespace Tovi
