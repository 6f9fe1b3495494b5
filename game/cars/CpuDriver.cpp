#include "game/cars/CpuDriver.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/RigidBody.h"
#include "game/cars/Car.h"
#include "game/match/Pitch.h"
#include "game/shell/MathUtil.h"

#include <cmath>

namespace Tovi {
namespace {

// Targets stay by the pitch: a little past the side boards (a car turns for a ball on the board) and a
// unit short of the goal lines.
constexpr float TARGET_MAX_X = Pitch::HALF_WIDTH + 3.5f;
constexpr float TARGET_MAX_Z = Pitch::HALF_LENGTH - 1;
// A team-mate this much nearer the ball (squared ground distance) takes it; this car supports.
constexpr float SUPPORT_MARGIN_SQ = 100;

} // namespace

vb::Vec2 CpuDriver::ChooseUpdateRange(float attackDir, int league, bool isChampionshipGame, const SkillRanges& ranges) {
  if (attackDir >= 0) {
    if (vb::Random::value() < 0.15f || vb::Random::value() < 0.075f) return ranges.good;
    return ranges.standard;
  }
  if (league <= 0) return ranges.bad;
  if (league == 1 && vb::Random::value() < 0.5f) return ranges.bad;
  if (isChampionshipGame) return vb::Random::value() < 0.85f ? ranges.good : ranges.standard;
  if (vb::Random::value() < 0.25f) return ranges.good;
  if (vb::Random::value() < 0.075f) return ranges.bad;
  return ranges.standard;
}

vb::Vec3 CpuDriver::ThinkTarget(const vb::Vec3& carPos, float teammateDistSq, const vb::Vec3& ballPos, float attackDir) {
  vb::Vec3 target = ballPos;
  if (teammateDistSq >= 0 && MathUtil::DistanceSq_XZ(carPos, ballPos) > teammateDistSq + SUPPORT_MARGIN_SQ)
    target = {-static_cast<float>(MathUtil::SignInt(ballPos.x)) * vb::Random::Range(5.0f, 10.0f), ballPos.y,
              ballPos.z - 2 * attackDir};
  target.x = vb::Mathf::Clamp(target.x, -TARGET_MAX_X, TARGET_MAX_X);
  target.z = vb::Mathf::Clamp(target.z, -TARGET_MAX_Z, TARGET_MAX_Z);
  return target;
}

CpuDriver::Aim CpuDriver::AimAt(const vb::Vec3& target, const vb::Vec3& carPos, float attackDir, const vb::Vec3& otherNetPos,
                                float ballVelocityZ) {
  Aim aim{target, target - carPos, MathUtil::SignInt(ballVelocityZ) == MathUtil::SignInt(attackDir)};
  if (aim.isOffence) {
    if (MathUtil::SignInt(attackDir) * target.z < -25) {
      aim.desiredPos = target - vb::Vec3(0, 0, 2);
    } else {
      // Line up on the line from the attacked net through the target: close behind it when already
      // lined up, further back when coming from the side.
      const vb::Vec3 toNet = (otherNetPos - target).normalized();
      const vb::Vec3 fromTarget = (carPos - target).normalized();
      const float k = vb::Vec3::Dot(-toNet, fromTarget);
      aim.desiredPos = target - toNet * MathUtil::LerpBetween(1, 8, 0.9f, 0, k);
    }
    return aim;
  }
  if (attackDir * target.z < attackDir * carPos.z) {
    // The target lies between the car and its own net: go round it on the car's side.
    float x = target.x;
    if (std::abs(x) > 30)
      x *= 0.85f;
    else
      x += x > carPos.x ? -6.0f : 6.0f;
    aim.desiredPos = {x, target.y, target.z - attackDir};
    aim.direction = aim.desiredPos - carPos;
  }
  return aim;
}

float CpuDriver::BurstFactor(float attackDir, int league) {
  if (attackDir >= 0 || league >= 2) return 1.2f;
  return league <= 0 ? 3.0f : 2.0f;
}

vb::Sequence CpuDriver::DoCpuThinking(Car& car) {
  // A car disabled and enabled again within one wait starts a second sequence; the older one ends.
  const uint64_t generation = ++_thinkGeneration;
  const CarMatch& match = car._match;
  aiUpdateRange = ChooseUpdateRange(car._attackDir, match.league, match.isChampionshipGame, match.skillRanges);
  while (car.isActiveAndEnabled() && generation == _thinkGeneration) {
    co_await vb::WaitSeconds(vb::Random::Range(aiUpdateRange.x, aiUpdateRange.y));
    Think(car);
  }
}

void CpuDriver::Think(Car& car) {
  const vb::RigidBody* ball = car._match.ballBody.get();
  if (!ball) return;
  const vb::Vec3 ballPos = ball->position();
  const Car* teammate = car._teammate.get();
  const float teammateDistSq = teammate ? MathUtil::DistanceSq_XZ(teammate->transform().position(), ballPos) : -1.0f;
  car._target = ThinkTarget(car.transform().position(), teammateDistSq, ballPos, car._attackDir);
}

void CpuDriver::UpdateCpuSteering(Car& car) {
  DriveCommand& command = car._command;
  command.StartTowardsPoint();
  const vb::RigidBody* ball = car._match.ballBody.get();
  const float ballVelocityZ = ball ? ball->velocity().z : 0.0f;
  const vb::Transform& pose = car.transform();
  const Aim aim = AimAt(car._target, pose.position(), car._attackDir, car._otherNetPos, ballVelocityZ);
  car._isOffence = aim.isOffence;
  command.aimPoint = aim.desiredPos;
  const vb::Vec3 forward = pose.forward();
  if (!MathUtil::IsSameDir(forward, aim.direction, 0.85f)) {
    car._timeDrivingStraight = 0;
    return;
  }
  if (MathUtil::IsSameDir(forward, aim.direction, 0.94f)) {
    car._timeDrivingStraight += vb::Time::deltaTime();
    if (car._timeDrivingStraight > BurstFactor(car._attackDir, car._match.league) * Car::tuning()._straightTimeForBurst)
      command.burst = true;
  }
}

void CpuDriver::LogAiText(const std::string&) {}

} // namespace Tovi
