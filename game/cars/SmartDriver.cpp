#include "game/cars/SmartDriver.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/RigidBody.h"
#include "game/cars/Car.h"
#include "game/match/Ball.h"
#include "game/match/Gameplay_Driving.h"
#include "game/match/Pitch.h"
#include "game/shell/Game.h"
#include "game/shell/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace Tovi {
namespace {

// The attack score's point lies this far on the car's own goal side of the ball.
constexpr float GOAL_SIDE_OFFSET = 3;
// Score units added for facing straight away from that point, and per unit on the wrong side of the ball.
constexpr float FACING_PENALTY = 8;
constexpr float WRONG_SIDE_PENALTY = 1.5f;
// The attacker hands over only to a car whose score is lower by this much.
constexpr float HANDOVER_MARGIN = 5;
// The approach point lies this far behind the ball; going round passes it this far to the side.
constexpr float BEHIND_BALL = 5;
constexpr float ROUND_OFFSET = 7;
// A ball this near an end board is pushed along it, where a push into the board would pin it: across the
// attacked goal's mouth this far out from its line, or out of the car's own end towards the corner, a
// little off the board.
constexpr float END_REACH = 7;
constexpr float ACROSS_MOUTH = 4;
constexpr float OFF_END_BOARD = 0.3f;
// Lined up: the car-to-ball direction and the ball-to-goal direction agree this well (cosine).
constexpr float LINED_UP = 0.8f;
// Targets keep this far from the boards.
constexpr float BOARD_CLEARANCE = 3;
// The defender holds this share of the way from its goal to the ball, within these distances.
constexpr float HOLD_SHARE = 0.35f;
constexpr float HOLD_MIN = 6;
constexpr float HOLD_MAX = 18;
// Within this distance of its hold point the defender eases off, and within the last of it waits.
constexpr float HOLD_EASE = 6;
constexpr float HOLD_WAIT = 2;
// A ball at its own end board is left to the attacker: the defender keeps goal this far out from the line
// (in the goal's mouth, where no board stands), within the posts less this margin.
constexpr float KEEPER_DEPTH = 1;
constexpr float KEEPER_POST_MARGIN = 2;
// A defender looks at the ball again at least this often (seconds), whatever its reaction time.
constexpr float DEFENDER_REACTION = 0.3f;
// The ball predicted as far ahead as the car needs to reach it at about this speed, and no further.
constexpr float REACH_SPEED = 20;
constexpr float MAX_LOOKAHEAD = 1.2f;
// Slower than this within this distance of a board, or of a ball at an end board, for this long counts as
// pinned; then it backs off for a while towards a point this far inwards, turned by this angle.
constexpr float PINNED_SPEED = 3;
constexpr float PINNED_REACH = 3.5f;
constexpr float SCRUM_REACH = 6;
// A ball kept at an end board this long (seconds) counts as stalled however it jostles.
constexpr float LONG_AT_END = 4;
constexpr float PINNED_SECONDS = 1;
constexpr float BACK_OFF_SECONDS = 0.9f;
constexpr float BACK_OFF_DISTANCE = 12;
constexpr float BACK_OFF_ANGLE = 35;
// A car backing out of a goal heads for a point in front of it, this far from the middle at most.
constexpr float OUT_OF_GOAL_X = Pitch::GOAL_HALF_WIDTH - 3;
// Heading at its target at least this well (cosine) counts as driving straight for a burst.
constexpr float STRAIGHT = 0.97f;
// A ball behind the car (cosine below this) and this near makes it slow down to turn tighter.
constexpr float BEHIND = -0.2f;
constexpr float TURN_NEAR = 10;
constexpr float TURN_THROTTLE = 0.35f;

// Near its own goal (the ball within this distance of the goal's middle) a car never drives at the ball
// along a line that would send it into the goal's mouth (with this margin past the posts): a way to the
// target that passes within this reach of the ball goes by a point this far beside it, on the side away
// from the goal's middle; a car beaten by a ball before the mouth (and this near the goal's middle), in
// front of the ball, comes back outside the nearer post.
constexpr float OWN_GOAL_GUARD = 20;
constexpr float BEATEN_REACH = 10;
constexpr float MOUTH_MARGIN = 2.5f;
constexpr float PATH_REACH = 3.5f;
constexpr float DETOUR_OFFSET = 6.5f;

vb::Vec3 Flat(const vb::Vec3& v) { return {v.x, 0, v.z}; }

vb::Vec3 Direction(const vb::Vec3& from, const vb::Vec3& to) {
  const vb::Vec3 d = Flat(to - from);
  const float length = d.magnitude();
  return length > 1e-4f ? d / length : vb::Vec3::zero();
}

float Distance(const vb::Vec3& a, const vb::Vec3& b) { return Flat(b - a).magnitude(); }

float DistanceToSegment(const vb::Vec3& p, const vb::Vec3& a, const vb::Vec3& b) {
  const vb::Vec3 ab = Flat(b - a);
  const float lengthSq = vb::Vec3::Dot(ab, ab);
  const float t = lengthSq > 1e-6f ? std::clamp(vb::Vec3::Dot(Flat(p - a), ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
  return Distance(p, a + ab * t);
}

/// True when a car at `car` driving at `target` meets `ball` and would knock it into its own goal.
bool PushesIntoOwnGoal(const vb::Vec3& car, const vb::Vec3& ball, const vb::Vec3& target, float attackDir) {
  const vb::Vec3 own{0, 0, -attackDir * Pitch::HALF_LENGTH};
  if (Distance(ball, own) > OWN_GOAL_GUARD || DistanceToSegment(ball, car, target) > PATH_REACH) return false;
  const vb::Vec3 knock = Direction(car, ball);
  if (attackDir * knock.z >= 0) return false;
  const float x = ball.x + knock.x * (own.z - ball.z) / knock.z;
  return std::fabs(x) < Pitch::GOAL_HALF_WIDTH + MOUTH_MARGIN;
}

/// `target`, or a point beside the ball when the way there would knock the ball into the car's own goal.
vb::Vec3 WideOfOwnGoal(const vb::Vec3& car, const vb::Vec3& ball, const vb::Vec3& target, float attackDir) {
  // A ball on the goal line, deeper than any target reaches, cannot be gone round: it is played as it lies.
  if (std::fabs(ball.z) > Pitch::HALF_LENGTH - BOARD_CLEARANCE) return target;
  const vb::Vec3 own{0, 0, -attackDir * Pitch::HALF_LENGTH};
  // In front of the ball: nearer its line than the point it is sent to beside the ball, so that point ends it.
  const bool beaten = attackDir * (car.z - ball.z) > 0 && std::fabs(car.x - ball.x) < DETOUR_OFFSET - 1;
  if (beaten && Distance(ball, own) < BEATEN_REACH && std::fabs(ball.x) < Pitch::GOAL_HALF_WIDTH + MOUTH_MARGIN) {
    // Beaten by a ball before its goal's mouth: back outside the nearer post, level with the ball.
    const float side = car.x >= 0 ? 1.0f : -1.0f;
    const float x = side * std::max(Pitch::GOAL_HALF_WIDTH + MOUTH_MARGIN, side * ball.x + DETOUR_OFFSET);
    return SmartDriver::InsidePitch({x, 0, ball.z - attackDir * 2});
  }
  if (!PushesIntoOwnGoal(car, ball, target, attackDir)) return target;
  const vb::Vec3 knock = Direction(car, ball);
  vb::Vec3 across{knock.z, 0, -knock.x};
  const float outwards = ball.x != 0 ? ball.x : car.x;
  if (across.x * outwards < 0) across = -across;
  const vb::Vec3 wide = ball + across * DETOUR_OFFSET;
  const vb::Vec3 inside = SmartDriver::InsidePitch(wide);
  // Against a board the point beside the ball would lie outside the pitch: pass on the other side.
  return Distance(wide, inside) > 1 ? SmartDriver::InsidePitch(ball - across * DETOUR_OFFSET) : inside;
}

bool AtEndBoard(const vb::Vec3& p) { return std::fabs(p.z) > Pitch::HALF_LENGTH - END_REACH; }

bool NearBoard(const vb::Vec3& p) {
  const float ax = std::fabs(p.x), az = std::fabs(p.z);
  if (ax < Pitch::GOAL_HALF_WIDTH && az < Pitch::HALF_LENGTH - KEEPER_DEPTH / 2) return false; // before a goal's mouth
  if (ax > Pitch::HALF_WIDTH - PINNED_REACH || az > Pitch::HALF_LENGTH - PINNED_REACH) return true;
  const float cx = Pitch::HALF_WIDTH - Pitch::CORNER_RADIUS, cz = Pitch::HALF_LENGTH - Pitch::CORNER_RADIUS;
  if (ax <= cx || az <= cz) return false;
  return std::hypot(ax - cx, az - cz) > Pitch::CORNER_RADIUS - PINNED_REACH;
}

} // namespace

float SmartDriver::AttackScore(const vb::Vec3& carPos, const vb::Vec3& carForward, const vb::Vec3& ballPos, float attackDir) {
  const vb::Vec3 point = ballPos - vb::Vec3(0, 0, attackDir * GOAL_SIDE_OFFSET);
  const vb::Vec3 to = Direction(carPos, point);
  const float facing = vb::Vec3::Dot(Flat(carForward).normalized(), to);
  const float wrongSide = std::max(0.0f, attackDir * (carPos.z - ballPos.z));
  return Distance(carPos, point) + FACING_PENALTY * (1 - facing) * 0.5f + WRONG_SIDE_PENALTY * wrongSide;
}

void SmartDriver::AssignRoles(std::span<Car* const> team, const vb::Vec3& ballPos) {
  if (team.empty()) return;
  const auto score = [&ballPos](const Car* car) {
    const vb::Transform& t = car->transform();
    return AttackScore(t.position(), t.forward(), ballPos, car->attackDir());
  };
  Car* attacker = nullptr;
  for (Car* car : team)
    if (car->_smartDriver.role == eRole::Attacker && !attacker) attacker = car;
  if (!attacker) attacker = team.front();
  for (Car* car : team)
    if (car != attacker && score(car) < score(attacker) - HANDOVER_MARGIN) attacker = car;
  const float d = attacker->attackDir();
  const bool attackerGoalSide = d * (ballPos.z - attacker->transform().position().z) > 0;
  for (Car* car : team) {
    car->_smartDriver.role = car == attacker ? eRole::Attacker : eRole::Defender;
    car->_smartDriver._attackerGoalSide = car != attacker && attackerGoalSide;
  }
}

vb::Vec3 SmartDriver::PushDirection(const vb::Vec3& ball, float attackDir, bool otherWay) {
  const float d = attackDir;
  const float depth = d * ball.z; // how far up the pitch, towards the attacked goal
  const float sideways = ball.x >= 0 ? 1.0f : -1.0f;
  if (depth > Pitch::HALF_LENGTH - END_REACH && std::fabs(ball.x) > Pitch::GOAL_HALF_WIDTH) {
    if (otherWay) {
      // A ball stalled in a rounded corner is struck round the curve and up the side board, from the open
      // side along the end board; elsewhere it goes along the board towards the corner.
      const vb::Vec3 centre{sideways * (Pitch::HALF_WIDTH - Pitch::CORNER_RADIUS), 0,
                            d * (Pitch::HALF_LENGTH - Pitch::CORNER_RADIUS)};
      const vb::Vec3 out = Direction(centre, ball);
      if (std::fabs(ball.x) > std::fabs(centre.x) && depth > std::fabs(centre.z))
        return vb::Vec3{sideways * std::fabs(out.z), 0, -d * std::fabs(out.x)};
      return vb::Vec3{sideways, 0, -d * OFF_END_BOARD}.normalized(); // along the board, to the corner
    }
    return Direction(ball, {0, 0, d * (Pitch::HALF_LENGTH - ACROSS_MOUTH)}); // along the board, across the goal
  }
  if (depth < -(Pitch::HALF_LENGTH - END_REACH) && std::fabs(ball.x) > Pitch::GOAL_HALF_WIDTH)
    return vb::Vec3{sideways, 0, d * OFF_END_BOARD}.normalized(); // along its own end board, to the corner
  if (depth < -(Pitch::HALF_LENGTH - END_REACH))
    return vb::Vec3{sideways, 0, d}.normalized(); // out of its own goal's mouth, away from the goal
  return Direction(ball, {0, 0, d * Pitch::HALF_LENGTH});
}

SmartDriver::Plan SmartDriver::AttackPlan(const View& view) {
  Plan plan = ApproachPlan(view);
  KeepWideOfOwnGoal(view, plan);
  return plan;
}

void SmartDriver::KeepWideOfOwnGoal(const View& view, Plan& plan) {
  const vb::Vec3 car = Flat(view.carPos);
  // The ball is looked for along its way from where it is to where the car meets it.
  for (const float share : {1.0f, 0.0f, 0.5f}) {
    const vb::Vec3 ball = Flat(vb::Vec3::Lerp(view.ballPos, view.ballFuture, share));
    const vb::Vec3 target = WideOfOwnGoal(car, ball, plan.target, view.attackDir);
    if (target == plan.target) continue;
    plan.target = target;
    plan.mayBurst = false;
    plan.onGoalLine = false;
    return;
  }
}

SmartDriver::Plan SmartDriver::ApproachPlan(const View& view) {
  const vb::Vec3 car = Flat(view.carPos);
  const vb::Vec3 ball = Flat(view.ballFuture);
  const vb::Vec3 push = PushDirection(ball, view.attackDir, view.otherWay);
  Plan plan;
  const vb::Vec3 toBall = Direction(car, ball);
  if (vb::Vec3::Dot(Flat(view.carForward).normalized(), toBall) < BEHIND && Distance(car, ball) < TURN_NEAR)
    plan.throttle = TURN_THROTTLE;
  const float behindness = vb::Vec3::Dot(ball - car, push);
  if (behindness <= 1) {
    // On the wrong side: round the ball on the car's side of the push line (the other side when that
    // one is against a board), first level with it when the ball lies in the way, then behind it.
    const vb::Vec3 across{push.z, 0, -push.x};
    float side = vb::Vec3::Dot(car - ball, across) >= 0 ? 1.0f : -1.0f;
    const bool inTheWay = std::fabs(vb::Vec3::Dot(car - ball, across)) < ROUND_OFFSET - 1 && behindness < -2;
    const auto roundPoint = [&](float s) { return ball + across * (s * ROUND_OFFSET) - push * (inTheWay ? 0 : BEHIND_BALL); };
    if (Distance(roundPoint(side), InsidePitch(roundPoint(side))) > 1) side = -side;
    plan.target = roundPoint(side);
    return plan;
  }
  if (vb::Vec3::Dot(toBall, push) > LINED_UP) {
    plan.target = ball + push * 2; // through the ball along the push
    plan.mayBurst = true;
    return plan;
  }
  // Behind the ball on its push line, as near as the pitch allows (a ball near a board); straight at the
  // ball once there, where waiting for it would stall.
  const vb::Vec3 behind = InsidePitch(ball - push * BEHIND_BALL);
  plan.target = Distance(car, behind) < 2 ? ball : behind;
  return plan;
}

SmartDriver::Plan SmartDriver::DefendPlan(const View& view) {
  const float d = view.attackDir;
  const vb::Vec3 ball = Flat(view.ballFuture);
  const vb::Vec3 own{0, 0, -d * Pitch::HALF_LENGTH};
  Plan plan;
  if (d * ball.z < -(Pitch::HALF_LENGTH - END_REACH)) {
    const float post = Pitch::GOAL_HALF_WIDTH - KEEPER_POST_MARGIN;
    plan.target = {std::clamp(ball.x, -post, post), 0, own.z + d * KEEPER_DEPTH};
    plan.onGoalLine = true;
  } else if (d * ball.z < -Pitch::HALF_LENGTH / 3 && d * (ball.z - view.carPos.z) > 0 && !view.attackerGoalSide) {
    Plan clear = AttackPlan(view);
    clear.mayBurst = true;
    return clear;
  } else {
    const float hold = std::clamp(Distance(own, ball) * HOLD_SHARE, HOLD_MIN, HOLD_MAX);
    plan.target = own + Direction(own, ball) * hold;
  }
  KeepWideOfOwnGoal(view, plan);
  const float away = Distance(view.carPos, plan.target);
  if (away < HOLD_WAIT) {
    plan.target = ball; // face the ball while waiting
    plan.throttle = 0;
  } else if (away < HOLD_EASE) {
    plan.throttle = away / HOLD_EASE;
  }
  return plan;
}

vb::Vec3 SmartDriver::InsidePitch(const vb::Vec3& point) {
  const float maxX = Pitch::HALF_WIDTH - BOARD_CLEARANCE, maxZ = Pitch::HALF_LENGTH - BOARD_CLEARANCE;
  vb::Vec3 p{vb::Mathf::Clamp(point.x, -maxX, maxX), point.y, vb::Mathf::Clamp(point.z, -maxZ, maxZ)};
  const float cx = Pitch::HALF_WIDTH - Pitch::CORNER_RADIUS, cz = Pitch::HALF_LENGTH - Pitch::CORNER_RADIUS;
  const float ax = std::fabs(p.x), az = std::fabs(p.z);
  const float reach = Pitch::CORNER_RADIUS - BOARD_CLEARANCE;
  const float out = std::hypot(ax - cx, az - cz);
  if (ax > cx && az > cz && out > reach) {
    const float k = reach / out;
    p.x = std::copysign(cx + (ax - cx) * k, p.x);
    p.z = std::copysign(cz + (az - cz) * k, p.z);
  }
  return p;
}

SmartDriver::View SmartDriver::ViewOf(const Car& car, Ball& ball) const {
  const vb::Transform& t = car.transform();
  const vb::Vec3 ballPos = ball.transform().position();
  const float lookahead = std::min(MAX_LOOKAHEAD, Distance(t.position(), ballPos) / REACH_SPEED);
  return {t.position(), t.forward(), ballPos, ball.GetFuturePos(lookahead), car.attackDir(), _otherWay, _attackerGoalSide};
}

bool SmartDriver::RecoverFromPin(Car& car, Ball* ball, float dt) {
  if (_recoverSeconds > 0) {
    _recoverSeconds -= dt;
    return true;
  }
  const vb::Vec3 pos = car.transform().position();
  const vb::RigidBody* body = car.body();
  const float speed = body ? Flat(body->velocity()).magnitude() : 0.0f;
  const vb::RigidBody* ballBody = ball ? ball->body() : nullptr;
  const bool ballAtEnd = ballBody && AtEndBoard(ballBody->position());
  if (!ballAtEnd) _otherWay = false;
  _ballAtEndSeconds = ballAtEnd ? _ballAtEndSeconds + dt : 0;
  // A ball in the mouth of the goal the car attacks is no scrum to back off from: it is to be pushed in.
  const vb::Vec3 ballPos = ballBody ? ballBody->position() : vb::Vec3::zero();
  const bool inAttackedMouth = car.attackDir() * ballPos.z > 0 && std::fabs(ballPos.x) < Pitch::GOAL_HALF_WIDTH;
  const bool inScrum = ballAtEnd && !inAttackedMouth && Distance(pos, ballPos) < SCRUM_REACH &&
                       (Flat(ballBody->velocity()).magnitude() < PINNED_SPEED || _ballAtEndSeconds > LONG_AT_END);
  _pinnedSeconds = (NearBoard(pos) && speed < PINNED_SPEED) || inScrum ? _pinnedSeconds + dt : 0;
  if (_pinnedSeconds < PINNED_SECONDS) return false;
  _pinnedSeconds = 0;
  if (inScrum) _otherWay = !_otherWay; // the push that stalled is tried the other way next
  _recoverSeconds = BACK_OFF_SECONDS;
  // Inwards towards the middle, turned away from the straight line so the next approach comes at an angle.
  const vb::Vec3 inwards = Direction(pos, vb::Vec3::zero());
  const float turn = pos.x * pos.z >= 0 ? BACK_OFF_ANGLE : -BACK_OFF_ANGLE;
  _recoverTarget = InsidePitch(pos + vb::Quat::Euler(0, turn, 0) * inwards * BACK_OFF_DISTANCE);
  // Inside a goal the way out is straight through its mouth, where an angle would meet the net's side.
  if (std::fabs(pos.z) > Pitch::HALF_LENGTH)
    _recoverTarget = {std::clamp(pos.x, -OUT_OF_GOAL_X, OUT_OF_GOAL_X), 0,
                      std::copysign(Pitch::HALF_LENGTH - BACK_OFF_DISTANCE, pos.z)};
  return true;
}

void SmartDriver::Steer(Car& car) {
  DriveCommand& command = car._command;
  command.StartTowardsPoint();
  const float dt = vb::Time::deltaTime();
  Gameplay_Driving* director = Game::gameplay();
  Ball* ball = director ? director->_ball.get() : nullptr;
  if (RecoverFromPin(car, ball, dt)) {
    command.aimPoint = _recoverTarget;
    _straightSeconds = 0;
    return;
  }
  if (!ball) return;
  const double now = vb::Time::timeAsDouble();
  // A new role is played at once; otherwise the plan holds for the reaction time, a defender's no longer
  // than its watch on the ball.
  const float reaction = role == eRole::Defender ? std::min(skill.reaction, DEFENDER_REACTION) : skill.reaction;
  const View view = ViewOf(car, *ball);
  if (now >= _nextPlan || now + reaction < _nextPlan || role != _plannedRole) {
    _plannedRole = role;
    _plan = role == eRole::Attacker ? AttackPlan(view) : DefendPlan(view);
    // Aim misses; a defender's hold point does not.
    const bool aims = skill.aimError > 0 && (role == eRole::Attacker || _plan.mayBurst);
    const vb::Vec2 miss = aims ? vb::Random::insideUnitCircle() * skill.aimError : vb::Vec2{};
    _miss = {miss.x, 0, miss.y};
    _nextPlan = now + reaction;
  }
  const vb::Transform& pose = car.transform();
  Plan steer = _plan;
  if (!steer.onGoalLine) steer.target = InsidePitch(_plan.target + _miss);
  // However old the plan and however far its aim misses, the way it drives never knocks the ball into its
  // own goal: that is looked at every step, on the ball as it is now.
  KeepWideOfOwnGoal(view, steer);
  command.aimPoint = steer.target;
  command.throttle = steer.throttle;
  const bool straight = MathUtil::IsSameDir(pose.forward(), command.aimPoint - pose.position(), STRAIGHT);
  _straightSeconds = straight ? _straightSeconds + dt : 0;
  command.burst = steer.mayBurst && _straightSeconds > skill.burstDelay * Car::tuning()._straightTimeForBurst;
}

} // namespace Tovi
