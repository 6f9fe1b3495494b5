#include "engine/ui/ClipAnimation.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClipEventListener.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace vb {
namespace {

constexpr float SHORTEST_LOOP = 1e-3f; ///< a looping clip shorter than this holds its first frame

float Evaluate(const std::vector<ClipKey>& keys, float time) {
  if (time <= keys.front().time) return keys.front().value;
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    const ClipKey& a = keys[i];
    const ClipKey& b = keys[i + 1];
    if (time > b.time) continue;
    const float span = b.time - a.time;
    const float u = span > 0 ? (time - a.time) / span : 1;
    return a.value + (b.value - a.value) * Ease::Evaluate(a.ease, u);
  }
  return keys.back().value;
}

void SetPositionAxis(Entity& entity, int axis, float value) {
  if (RectTransform* rect = entity.GetComponent<RectTransform>()) {
    Vec2 position = rect->anchoredPosition();
    (axis == 0 ? position.x : position.y) = value;
    rect->SetAnchoredPosition(position);
    return;
  }
  Vec3 position = entity.transform().localPosition();
  position[axis] = value;
  entity.transform().SetLocalPosition(position);
}

void SetProperty(Entity& entity, ClipProperty property, float value) {
  Transform& t = entity.transform();
  switch (property) {
  case ClipProperty::Scale:
    t.SetLocalScale({value, value, t.localScale().z});
    break;
  case ClipProperty::Alpha: {
    CanvasGroup* group = entity.GetComponent<CanvasGroup>();
    (group ? *group : entity.AddComponent<CanvasGroup>()).SetAlpha(value);
    break;
  }
  case ClipProperty::PositionX:
    SetPositionAxis(entity, 0, value);
    break;
  case ClipProperty::PositionY:
    SetPositionAxis(entity, 1, value);
    break;
  case ClipProperty::RotationZ:
    t.SetLocalRotation(Quat::Euler(0, 0, value));
    break;
  }
}

} // namespace

void ClipAnimation::AddTrack(ClipTrack track) {
  if (track.keys.empty()) return;
  std::stable_sort(track.keys.begin(), track.keys.end(), [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });
  _tracks.push_back(std::move(track));
}

void ClipAnimation::AddEvent(float time, std::string name) {
  const auto at = std::upper_bound(_events.begin(), _events.end(), time, [](float t, const ClipEvent& e) { return t < e.time; });
  _events.insert(at, {time, std::move(name)});
}

float ClipAnimation::length() const {
  float length = 0;
  for (const ClipTrack& track : _tracks) length = std::max(length, track.keys.back().time);
  for (const ClipEvent& event : _events) length = std::max(length, event.time);
  return length;
}

void ClipAnimation::Play() {
  _time = 0;
  _nextEvent = 0;
  _playing = true;
  Sample(0);
}

void ClipAnimation::Sample(float time) {
  for (const ClipTrack& track : _tracks) SetProperty(entity(), track.property, Evaluate(track.keys, time));
}

void ClipAnimation::OnEnable() {
  if (_playOnEnable) Play();
}

void ClipAnimation::Update() {
  if (!_playing) return;
  _time += _useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  const float end = length();
  if (_loop && end >= SHORTEST_LOOP) {
    while (_time >= end) {
      if (!FireEventsUpTo(end)) return;
      _time -= end;
      _nextEvent = 0;
    }
  } else if (_time >= end) {
    _time = end;
    _playing = false;
  }
  Sample(_time);
  FireEventsUpTo(_time);
}

bool ClipAnimation::FireEventsUpTo(float time) {
  while (_nextEvent < _events.size() && _events[_nextEvent].time <= time) {
    // Copied: a listener may change the clip.
    const std::string name = _events[_nextEvent++].name;
    Fire(name);
    if (!isActiveAndEnabled()) {
      _playing = false;
      return false;
    }
  }
  return true;
}

void ClipAnimation::Fire(const std::string& name) {
  std::vector<ClipEventListener*> listeners;
  for (const auto& component : entity().components())
    if (auto* listener = ComponentCast<ClipEventListener>(component.get())) listeners.push_back(listener);
  for (ClipEventListener* listener : listeners) listener->OnClipEvent(name);
  _onEvent.Invoke(name);
}

} // namespace vb
