#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/physics/ContactListener.h"

namespace vb {
class RigidBody;
class Collider;
} // namespace vb

namespace Tovi {

class Car;

/// The oversized ball: a physics body with arcade rules on top. It returns to the centre spot at every
/// faceoff, falls faster the higher it flies, is shoved by cars that push it from the front, is nudged
/// along the side walls, is sometimes straightened towards a useful point when a car lets go of it,
/// and reports goals to the match director when it enters a goal volume.
class Ball : public vb::Component, public vb::ContactListener {
public:
  vb::Vec2 _yImpulseFromCars{0.5f, 3};  ///< extra upward amount added to a front shove
  float _carFrontBumpBoost = 10;        ///< factor on the ball's velocity for a front shove
  float _assistChance_Teammate = 0.35f; ///< assist chance when the player's teammate lets go
  float _assistChance_CpuTeam = 0.35f;  ///< assist chance when a CPU-team car lets go
  float _assistChance_User = 0.9f;      ///< assist chance when the player's car lets go
  vb::Ref<vb::RigidBody> _body;         ///< the body on this entity, cached on first use
  vb::Ref<Car> _lastUserTeamCarToTouch; ///< the last user-team car whose contact began; never cleared

  /// The ball's physics body (looked up once, then cached); null when the entity has none.
  vb::RigidBody* body();

  /// Puts the ball on the centre spot at rest; with `doBump` rolls it off sideways, else parks it asleep.
  void ResetForFaceoff(bool doBump);
  /// Turns the ball's velocity towards `target`, keeping its speed, if it already heads roughly there.
  bool TryAssistToTarget(const vb::Vec3& target);
  /// A linear forecast of the ball's position `t` seconds ahead.
  vb::Vec3 GetFuturePos(float t);

  /// Game time at which a car last began touching the ball, or the ball was last put in play by a faceoff.
  double lastPlayTime() const { return _lastPlayTime; }

  /// The chance that a release by `car` is considered for an assist.
  float AssistChanceFor(const Car& car) const;
  /// A car let go of the ball (its contact ended): the front shove, the wall rule, then the assist chance.
  void OnCarLetGo(Car& car);
  /// Multiple of gravity added as extra pull at a height: 0 up to 2, then 2.75 rising to 5 at 5 and above.
  static float ExtraGravityScale(float height);

protected:
  /// Extra gravity the higher the ball flies.
  void FixedUpdate() override;
  /// Remembers the last user-team car to touch the ball.
  void OnCollisionEnter(const vb::Collision& collision) override;
  /// A car's contact ended: OnCarLetGo.
  void OnCollisionExit(const vb::Collision& collision) override;
  /// Goal volumes ("UserGoal", "CpuGoal") report goals to the match director.
  void OnTriggerEnter(vb::Collider& other) override;

private:
  /// The front shove and the wall rule, for a release at velocity `v`.
  void Shove(vb::RigidBody& rb, const Car& car, const vb::Vec3& v);
  /// The defensive or attacking assist, for a release at velocity `v`.
  void Assist(const Car& car, const vb::Vec3& v);

  double _lastPlayTime = 0;
};

} // namespace Tovi
