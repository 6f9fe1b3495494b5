#include "game/match/Ball.h"

#include "engine/physics/RigidBody.h"

namespace Tovi {

vb::RigidBody* Ball::body() { return _body.get(); }
void Ball::ResetForFaceoff(bool) {}
bool Ball::TryAssistToTarget(const vb::Vec3&) { return false; }
vb::Vec3 Ball::GetFuturePos(float) { return {}; }
float Ball::AssistChanceFor(const Car&) const { return 0; }
void Ball::FixedUpdate() {}
void Ball::OnCollisionEnter(const vb::Collision&) {}
void Ball::OnCollisionExit(const vb::Collision&) {}
void Ball::OnTriggerEnter(vb::Collider&) {}

} // namespace Tovi
