/*
 * Holds the events of recent frames for readers that poll. Raise prunes, stamps and appends;
 * serials therefore rise along the list, which lets Since find a reader's place by binary search.
 */
#include "game/match/MatchEvents.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace Tovi {
namespace {

// A busy frame raises a handful (crashes, touches); the list keeps its room.
constexpr size_t EVENTS_RESERVED = 32;

} // namespace

void MatchEvents::Raise(MatchEvent event) {
  const uint64_t frame = vb::Time::frameCount();
  if (_events.capacity() < EVENTS_RESERVED) _events.reserve(EVENTS_RESERVED);
  // In frame 10 an event from frame 9 stays and one from frame 8 goes. Pruning happens only here.
  const auto stale = std::find_if(_events.begin(), _events.end(), [frame](const MatchEvent& e) { return e.frame + 1 >= frame; });
  _events.erase(_events.begin(), stale);
  event.serial = ++_serial;
  event.frame = frame;
  _events.push_back(event);
}

std::span<const MatchEvent> MatchEvents::Since(uint64_t serial) const {
  const auto first =
      std::partition_point(_events.begin(), _events.end(), [serial](const MatchEvent& e) { return e.serial <= serial; });
  return {first, _events.end()};
}

} // namespace Tovi
