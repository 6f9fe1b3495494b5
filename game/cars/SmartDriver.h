#pragma once

#include "engine/math/Vec3.h"

#include <span>

namespace Tovi {

class Ball;
class Car;
struct DriveCommand;

/// The Smart computer driver: it plays a position. Each team has one attacker and one defender, chosen
/// each physics step by `AssignRoles`. The attacker comes at the ball's predicted position from the side
/// of its own goal, going round a ball that lies between it and that goal, and bursts when lined up; the
/// defender holds a point between its goal and the ball and clears the ball out of its third. Every
/// target lies inside the pitch, and a car held slow against a board backs off and comes again at an angle.
/// It writes the same drive command as the player's input.
class SmartDriver {
public:
  /// What a car does for its team.
  enum class eRole { Attacker, Defender };

  /// How well it plays (per league for opponents).
  struct Skill {
    float reaction = 0.12f; ///< seconds between two plans
    float aimError = 0;     ///< the most a plan's aim point misses by, units
    float burstDelay = 1;   ///< times the tuning's straight time it heads straight before a burst
  };

  /// The car, the ball and the side, as one plan sees them.
  struct View {
    vb::Vec3 carPos;
    vb::Vec3 carForward;
    vb::Vec3 ballPos;
    vb::Vec3 ballFuture;           ///< where the ball will be when the car gets there
    float attackDir = 1;           ///< +1: attacks +z and defends −z
    bool otherWay = false;         ///< a ball at an end board stalled when pushed the usual way along it
    bool attackerGoalSide = false; ///< a defender's attacker is on their goal's side of the ball
  };
  /// One plan: where to drive, how hard, and whether it may burst when heading there.
  struct Plan {
    vb::Vec3 target;
    float throttle = 1;
    bool mayBurst = false;
    bool onGoalLine = false; ///< a keeper's point in its goal's mouth, past where other targets stop
  };

  Skill skill; ///< set by the match director at set-up
  eRole role = eRole::Attacker;

  /// How well placed a car is to attack: its distance to a point on its own goal's side of the ball,
  /// plus a penalty for facing away and for standing on the wrong side. Lower is better.
  static float AttackScore(const vb::Vec3& carPos, const vb::Vec3& carForward, const vb::Vec3& ballPos, float attackDir);
  /// Gives one team's cars their roles: the better placed attacks; the attacker hands over only to a car
  /// better placed by a margin, so equal or nearly equal scores never flicker. A lone car attacks.
  static void AssignRoles(std::span<Car* const> team, const vb::Vec3& ballPos);
  /// Which way the attacker pushes a ball at `ball`: towards the attacked goal; off the end board to the
  /// front of that goal when the ball lies wide of it there; out towards the side in its own end.
  static vb::Vec3 PushDirection(const vb::Vec3& ball, float attackDir, bool otherWay = false);
  /// The attacker's plan: behind the ball on its push line, round the ball when the car is on the wrong
  /// side of it (so a ball between the car and its own goal is never pushed in), through it when lined up.
  /// Near its own goal no plan's way to its target knocks the ball into that goal: it passes beside the ball.
  static Plan AttackPlan(const View& view);
  /// The defender's plan: hold between its goal and the ball; clear once the ball is in its third; never
  /// through a ball that it would knock into its own goal.
  static Plan DefendPlan(const View& view);
  /// A point moved inside the pitch, clear of the boards and the rounded corners.
  static vb::Vec3 InsidePitch(const vb::Vec3& point);

  /// Writes this frame's command of `car`.
  void Steer(Car& car);

private:
  /// The attacker's plan before `KeepWideOfOwnGoal`.
  static Plan ApproachPlan(const View& view);
  /// Sends a plan whose way to its target would knock the ball into the car's own goal by a point beside the ball.
  static void KeepWideOfOwnGoal(const View& view, Plan& plan);
  /// What the car sees this step, with the ball where it will be when the car gets there.
  View ViewOf(const Car& car, Ball& ball) const;
  /// Backs off a car held slow against a board, or in a scrum round a ball at an end board.
  bool RecoverFromPin(Car& car, Ball* ball, float dt);

  Plan _plan;
  eRole _plannedRole = eRole::Attacker; ///< the role `_plan` was made for
  double _nextPlan = 0;                 ///< game time of the next plan
  vb::Vec3 _miss;                       ///< this plan's aim error
  float _pinnedSeconds = 0;             ///< seconds slow against a board
  float _recoverSeconds = 0;            ///< seconds left of backing off
  float _ballAtEndSeconds = 0;          ///< seconds the ball has been at an end board
  bool _attackerGoalSide = false;       ///< set with the roles: this defender's attacker is goal-side of the ball
  bool _otherWay = false;               ///< a scrum at an end board stalled the usual push: try it the other way
  vb::Vec3 _recoverTarget;              ///< where it backs off to
  float _straightSeconds = 0;           ///< seconds heading at the plan's target
};

} // namespace Tovi
