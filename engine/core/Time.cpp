#include "engine/core/Time.h"

#include "engine/core/World.h"

#include <algorithm>

namespace vb {
namespace {

TimeState& State() { return World::Current().time(); }

} // namespace

float Time::deltaTime() { return State().inFixedStep ? State().fixedDeltaTime : State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() { return State().now(); }
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(State().realTime); }
double Time::realtimeAsDouble() { return State().realTime; }
float Time::timeSinceLevelLoad() { return static_cast<float>(timeAsDouble() - State().sceneLoadTime); }
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }
uint64_t Time::frameCount() { return State().frameCount; }

} // namespace vb
