#pragma once

#include "engine/core/Component.h"
#include "engine/core/EntityTemplate.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/ContactPoint.h"
#include "game/cars/CarLooks.h"
#include "game/cars/CarSettings.h"
#include "game/cars/CarTuning.h"
#include "game/cars/CpuDriver.h"
#include "game/cars/DriveCommand.h"
#include "game/cars/DriverKind.h"
#include "game/cars/SmartDriver.h"
#include "game/cars/UpgradeCost.h"
#include "game/match/MatchEvents.h"

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace vb {
class AudioSource;
class Entity;
class InputDevice;
class ParticleSystem;
class RigidBody;
class TrailRenderer;
class Transform;
} // namespace vb

namespace Tovi {

/// One car of the game scene: its level and ownership, the driving model that turns its drive command into
/// forces each physics step, and the content of its looks (wheels, body, skid anchors, flames, crash effect),
/// which its `CarLooks` poses each frame from what the step left.
/// The same car entities serve every match and the menus. Each frame the car's driver writes the command:
/// the player's input for the human car, else the computer driver (`CpuDriver`), which the car runs itself.
class Car : public vb::Component, public vb::ContactListener {
public:
  /// Suffix of the preference key holding the player's level of a car.
  static constexpr std::string_view LEVEL_PREF = "_LVL";
  /// Suffix of the preference key holding the player's cards of a car.
  static constexpr std::string_view NUM_PREF = "_NUM";
  /// Seconds without drive force after a placement for a faceoff.
  static constexpr float PLACEMENT_NO_DRIVE_SECS = 0.3f;
  /// Seconds without drive force after the latest registered contact.
  static constexpr float CONTACT_NO_DRIVE_SECS = 0.2f;
  /// Impulse per contact per step that pushes a car off what it touches inside the no-drive window.
  static constexpr float CONTACT_PUSH_IMPULSE = 10;
  /// Seconds after a registered contact begin during which new ones register no crash.
  static constexpr float CRASH_COOL_DOWN_SECS = 1;

  /// The first point of a contact registered since the last physics step.
  struct ActiveCollision {
    vb::ContactPoint point; ///< normal points from the other collider towards the car
  };

  CarSettings _settings;                             ///< the car's static description (content)
  float _rotateForce = 19;                           ///< steering angular acceleration (InitForLevel)
  float _lateralFrictionScale = 0.95f;               ///< fraction of the sideways velocity kept each step (InitForLevel)
  float _accelRate = 500;                            ///< forward drive acceleration (InitForLevel)
  float _maxSpeed = 19;                              ///< forward speed at or above which the drive stops pushing (InitForLevel)
  float _burstAccelRate = 1200;                      ///< burst acceleration (InitForLevel)
  float _maxBurstSpeed = 40;                         ///< forward speed at or above which the burst stops pushing (InitForLevel)
  float _tireScreechTriggerAmt = 0.5f;               ///< sideways speed above which tyres screech and lay marks (content)
  std::vector<vb::Ref<vb::Transform>> _tires;        ///< wheel models in eTire order; 0 and 1 steer (content)
  std::vector<vb::Ref<vb::Transform>> _skidPos;      ///< skid-mark anchors in eTire order; 2 and 3 are used (content)
  vb::Vec3 _tireRotation{0, 0, 20};                  ///< front-wheel local Euler angles per radian per second of yaw rate
  vb::Ref<vb::Entity> _bodyObj;                      ///< the body model that rolls in turns (content)
  float _rollScale = -3;                             ///< body roll in degrees at full sideways speed
  vb::Vec2 _rollLateralVelRange{3, 10};              ///< sideways speeds mapped to roll 0..1
  vb::Ref<vb::Transform> _steeringWheelCenter;       ///< the steering-wheel model (content)
  vb::EntityTemplate _skidTemplate;                  ///< builds one skid mark (content)
  vb::Ref<vb::Entity> _wreckFx;                      ///< effect object, hidden before the first frame (content)
  vb::Ref<vb::Entity> _crashFx;                      ///< crash effect placed at contacts (content or match)
  vb::Ref<vb::Entity> _exhaustFx;                    ///< effect object, hidden before the first frame (content)
  std::vector<vb::Ref<vb::ParticleSystem>> _burstFx; ///< played while the car bursts (content)
  std::vector<vb::Ref<vb::TrailRenderer>> _burstTrails; ///< laid behind the car while it bursts (content)
  bool _isHuman = false;                                ///< the player drives this car (match)
  int _playerNumber = 0;                          ///< whose input drives it while `_isHuman`: 0 player one, 1 player two (match)
  bool _autoPilot = false;                        ///< the computer driver drives the player's car (demo, simulation)
  float _attackDir = 1;                           ///< +1: attacks the net at +z; -1: the net at -z (match, via attackDir)
  vb::Vec3 _otherNetPos;                          ///< the net this car attacks (set with attackDir)
  vb::Vec3 _target;                               ///< the point the computer driver chose at its last think
  vb::Ref<Car> _teammate;                         ///< the other car of the same team, if any (match, at each faceoff)
  int _level = 0;                                 ///< the level last applied
  float _speed = 0;                               ///< forward speed after the last physics step
  double _crashFxTime = 0;                        ///< game time before which a contact begin registers no crash
  std::vector<ActiveCollision> _activeCollisions; ///< contacts reported since the last physics step
  vb::Vec3 _steeringWheelLocalEulers;             ///< rest orientation of the steering wheel
  vb::Ref<vb::RigidBody> _body;                   ///< the car's physics body, fetched on first need
  DriveCommand _command;                          ///< this frame's request of its driver; the driving model reads only this
  double _canAccelTime = 0;                       ///< game time before which the car gets no drive force
  vb::Vec3 _fePos;                                ///< the car's place in the menus (InitForFe)
  vb::Quat _feRot{0, 0, 0, 0};                    ///< the car's rotation in the menus (InitForFe)
  bool _isOffence = false;                        ///< the ball heads for the net this car attacks (computer driver)
  vb::Ref<vb::Transform> _aimArrow;               ///< direction arrow under the player's car (match)
  float _timeDrivingStraight = 0;                 ///< seconds the car has been heading at its goal direction
  CpuDriver _cpuDriver;                           ///< drives the car while the player does not
  SmartDriver _smartDriver; ///< drives it instead when `_driverKind` is Smart; its role is kept for every car
  eDriverKind _driverKind = eDriverKind::Classic; ///< which computer driver drives it (match)
  CarMatch _match;                                ///< what the match told the car at set-up (league, ball, events, ...)

  Car();

  /// The level last applied by InitForLevel.
  int currentLevel() const { return _level; }
  /// The player's stored level of this car (-1: not obtained); at least 1 while the menus unlock all cars.
  int userLevel() const;
  /// Stores the player's level of this car and saves.
  void SetUserLevel(int level);
  /// The player's stored cards of this car.
  int numOwned() const;
  /// Stores the cards, none below 0 (the first card unlocks the car at level 0), and saves.
  void SetNumOwned(int count);
  /// The car's display name in the current language.
  std::string localizedName() const;
  /// +1 for the side attacking +z, -1 for the other.
  float attackDir() const { return _attackDir; }
  /// Sets the side and the position of the net it attacks.
  void SetAttackDir(float value);
  /// The price row of the level last applied (clamped to the list); an unpayable price, logged, without a list.
  UpgradeCost GetCurrentUpgradeCost() const;
  /// Applies a level: derives every driving value from the settings and the game-wide tuning.
  void InitForLevel(int level);
  /// Sets every driving value to the bottom of its tuning range (after InitForLevel).
  void MakeReallyBad();
  /// Tints every renderer of the car except shadows, the aim arrow, particles and trails.
  void SetColor(const vb::Color& color);
  /// The car in its own colour.
  void SetDefaultColor() { SetColor(_settings._userColor); }

  /// The player gives the car up mid-match: from now on the computer driver of `kind` drives it.
  void HandToComputer(eDriverKind kind);
  /// Writes the command from its player's input device and the match's control mode.
  void UpdateHumanSteering();
  /// Writes the command from one input device in one control mode (true: the two buttons). The stick
  /// is read through the view: its up points along `viewHeading` (yaw, degrees; 0: screen up is +z).
  void SteerFromInput(const vb::InputDevice& input, bool buttonsMode, float deltaTime, float viewHeading = 0);
  /// Adds a steering torque of dir times the rotate force about world up, as an acceleration.
  void Rotate(float dir);
  /// Places the car for a faceoff: marks removed, motion stopped, a short no-drive window.
  void SetToPosition(const vb::Transform& t);

  /// Remembers the current pose as the car's menu pose.
  void InitForFe();
  /// Parks the car at its menu pose: still, level, straight wheels, no flames or marks, disabled, own colour.
  void ResetForFE();
  /// Shows the crash effect at a contact point (presentation of a crash event).
  void ShowCrash(const vb::Vec3& at);
  /// Removes every skid mark being laid.
  void ClearAllSKids();
  /// The car's looks (added at creation); null once destroyed.
  CarLooks* looks() const { return _looks.get(); }
  /// Sideways speed in the car's frame after the last physics step (right positive).
  float sideways() const { return _sideways; }
  /// Degrees from the car's heading to its aim point at the last step that steered towards one (0 after a placement).
  float aimAngle() const { return _aimAngle; }
  /// Stops, clears and plays a particle system again from its start.
  static void RestartParticles(vb::ParticleSystem& system);

  /// True when the computer driver writes the command: any car but the player's, and the player's on autopilot.
  bool isCpuDriven() const { return !_isHuman || _autoPilot; }
  /// The car's physics body (fetched from the entity on first need), or null.
  vb::RigidBody* body();
  /// The game-wide tuning the levels map into: the match director's, else the defaults.
  static const CarTuning& tuning();
  /// True while the match plays with the two on-screen buttons (else with the stick).
  static bool isButtonsMode();

protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const vb::Collision& collision) override;
  void OnCollisionStay(const vb::Collision& collision) override;

private:
  std::string PrefKey(std::string_view suffix) const { return _settings.name + std::string(suffix); }
  void SteerPhysics(vb::RigidBody& body, float dt);
  float ApplySidewaysFriction(vb::RigidBody& body);
  void Drive(vb::RigidBody& body, double now);
  void RegisterContact(const vb::Collision& collision, double now);
  void Raise(const MatchEvent& event);

  bool _commandWritten = false; ///< a driver has written the command since the car was made
  bool _commandBursts = false;  ///< the last command written asked for a burst
  vb::Ref<CarLooks> _looks;
  float _sideways = 0;
  float _aimAngle = 0;
  vb::Ref<vb::Entity> _crashFxSystemsOf;                    ///< the crash effect the list below belongs to
  std::vector<vb::Ref<vb::ParticleSystem>> _crashFxSystems; ///< every particle system under it
};

} // namespace Tovi
