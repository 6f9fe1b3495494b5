#include "game/cars/Shockwave.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/shell/MathUtil.h"

void Shockwave::Awake() { t = transform(); }

void Shockwave::Init(float endRadius, float lifetime, float startRadius) {
  StartSequence(DoShockwave(endRadius, lifetime, startRadius));
}

vb::Sequence Shockwave::DoShockwave(float endRadius, float lifetime, float startRadius) {
  float time = 0;
  const float yScale = transform().localScale().y;
  while (time < lifetime) {
    const float r = MathUtil::LerpBetween(startRadius, endRadius * _scaleForOne, 0, lifetime, time);
    transform().SetLocalScale({r, yScale, r});
    time += vb::Time::deltaTime();
    co_await vb::NextFrame{};
  }
  vb::Destroy(entity());
}
