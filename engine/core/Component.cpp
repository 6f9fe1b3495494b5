#include "engine/core/Component.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace vb {

Component::Component(const Component& other)
    : Object(other),
      _typeId(other._typeId),
      _enabled(other._enabled),
      _updates(other._updates) {}

Component::~Component() {
  if (World::Exists()) World::Current().Unregister(*this);
}

Transform& Component::transform() const { return _entity->transform(); }

const std::string& Component::name() const { return _entity->name(); }

void Component::FixedUpdate() { ComponentType::MarkIdle(_typeId, ComponentType::FIXED_UPDATE); }
void Component::Update() { ComponentType::MarkIdle(_typeId, ComponentType::UPDATE); }
void Component::LateUpdate() { ComponentType::MarkIdle(_typeId, ComponentType::LATE_UPDATE); }

bool Component::isActiveAndEnabled() const { return _enabled && _entity && _entity->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (!_awoken || !_entity->activeInHierarchy() || isDestroying()) return;
  if (enabled) {
    OnEnable();
    World::Current().QueueStart(*this);
  } else {
    OnDisable();
  }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  if (!_entity->activeInHierarchy() || isDestroying()) {
    Log::Warning("Sequence", "'" + name() + "' is inactive or being destroyed; the sequence does not start");
    return {};
  }
  return World::Current().sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) { World::Current().sequences().Stop(handle); }

void Component::StopAllSequences() { World::Current().sequences().StopAllOf(*this); }

namespace {

Sequence CallAfter(double seconds, std::function<void()> action) {
  co_await WaitSeconds(seconds);
  action();
}

} // namespace

SequenceHandle Component::CallLater(double seconds, std::function<void()> action) {
  return StartSequence(CallAfter(seconds, std::move(action)));
}

} // namespace vb
