#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Ease.h"
#include "engine/ui/UiEvent.h"

#include <string>
#include <string_view>
#include <vector>

namespace vb {

/// What a clip track drives. Positions are the rectangle's anchored position (the local position for an entity
/// without a rectangle); scale is uniform in x and y; alpha is the entity's canvas group alpha.
enum class ClipProperty { Scale, Alpha, PositionX, PositionY, RotationZ };

/// A key of a track: the value at a time, and the curve towards the next key.
struct ClipKey {
  float time = 0; ///< seconds into the clip
  float value = 0;
  EaseType ease = EaseType::Linear; ///< curve from this key to the next
};

/// Keys of one property, in time order.
struct ClipTrack {
  ClipProperty property = ClipProperty::Scale;
  std::vector<ClipKey> keys;
};

/// A named event at a time of the clip.
struct ClipEvent {
  float time = 0;
  std::string name;
};

/// A short keyframed animation that plays whenever its entity is activated: it sets its tracks' properties each
/// frame and fires its events as it passes their times, to the ClipEventListener components of its entity and
/// to its own listeners. A clip that does not loop stops at its length (the latest key or event).
class ClipAnimation final : public Component {
public:
  /// Adds a track (keys are sorted by time).
  void AddTrack(ClipTrack track);
  /// Adds an event.
  void AddEvent(float time, std::string name);
  /// The tracks and events, in time order.
  const std::vector<ClipTrack>& tracks() const { return _tracks; }
  const std::vector<ClipEvent>& events() const { return _events; }
  /// True: the clip starts over at its end.
  bool loop() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }
  /// False: the clip only plays when Play is called.
  bool playOnEnable() const { return _playOnEnable; }
  void SetPlayOnEnable(bool play) { _playOnEnable = play; }
  /// True: the clip runs on real time; false (the default): on game time.
  bool useUnscaledTime() const { return _useUnscaledTime; }
  void SetUseUnscaledTime(bool unscaled) { _useUnscaledTime = unscaled; }
  /// Listeners called with each event's name.
  UiEvent<std::string_view>& onEvent() { return _onEvent; }

  /// Seconds from the start to the last key or event.
  float length() const;
  /// Plays from the start (applying the first frame at once).
  void Play();
  /// Stops where it is; isPlaying tells whether it still runs.
  void Stop() { _playing = false; }
  bool isPlaying() const { return _playing; }
  /// Seconds into the clip.
  float time() const { return _time; }
  /// Sets every track's property to its value at a time.
  void Sample(float time);

protected:
  void OnEnable() override;
  void Update() override;

private:
  /// Fires the events up to a time; false when a listener switched the clip's entity off (playing ends).
  bool FireEventsUpTo(float time);
  void Fire(const std::string& name);

  std::vector<ClipTrack> _tracks;
  std::vector<ClipEvent> _events;
  bool _loop = false;
  bool _playOnEnable = true;
  bool _useUnscaledTime = false;
  UiEvent<std::string_view> _onEvent;
  float _time = 0;
  size_t _nextEvent = 0;
  bool _playing = false;
};

} // namespace vb
