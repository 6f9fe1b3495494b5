/*
 * Plays a reader of MatchEvents that remembers the serial of the last event it saw and asks Since
 * for newer ones. Events are raised across several frames to check both that cursor and how long
 * old events are held. Serials start at 1 and go on counting after old events are dropped, so a
 * remembered serial stays valid.
 */
#include "game/match/MatchEvents.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Tovi::eMatchEvent;
using Tovi::MatchEvent;

std::vector<int> Values(std::span<const MatchEvent> events) {
  std::vector<int> values;
  for (const MatchEvent& e : events) values.push_back(e.value);
  return values;
}

TEST(MatchEvents, AReaderOnceAFrameSeesEveryEventOnceWhereverItLooks) {
  vb::World world;
  Tovi::MatchEvents& events = vb::Entity::Create("Events").AddComponent<Tovi::MatchEvents>();
  EXPECT_EQ(events.lastSerial(), 0u);
  EXPECT_TRUE(events.Since(0).empty());

  events.Raise({.type = eMatchEvent::Countdown, .value = 3});
  events.Raise({.type = eMatchEvent::Countdown, .value = 2});
  // Zero lies before the first serial, so a new reader gets everything still held.
  uint64_t seen = 0;
  EXPECT_EQ(Values(events.Since(seen)), (std::vector<int>{3, 2}));
  seen = events.lastSerial();
  EXPECT_EQ(seen, 2u);
  EXPECT_TRUE(events.Since(seen).empty());

  world.RunFrame(0.02);
  events.Raise({.type = eMatchEvent::Countdown, .value = 1});
  EXPECT_EQ(Values(events.Since(seen)), (std::vector<int>{1})) << "only what came after the reader's last look";
  EXPECT_EQ(Values(events.Since(0)), (std::vector<int>{3, 2, 1})) << "the previous frame's events are still held";

  // Two frames pass without an event, which makes even the last countdown, serial 3, older than
  // the previous frame.
  world.RunFrame(0.02);
  world.RunFrame(0.02);
  events.Raise({.type = eMatchEvent::KickOff});
  const std::span<const MatchEvent> held = events.Since(0);
  ASSERT_EQ(held.size(), 1u) << "events older than the previous frame are let go";
  EXPECT_EQ(held[0].type, eMatchEvent::KickOff);
  // The fourth event raised has serial 4 although the first three are no longer held.
  EXPECT_EQ(held[0].serial, 4u);
  EXPECT_EQ(held[0].frame, vb::Time::frameCount());
}

} // namespace
