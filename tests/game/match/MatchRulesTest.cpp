#include "engine/core/Random.h"
#include "game/match/Gameplay_Driving.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Tovi::Gameplay_Driving;

TEST(MatchClock, ShowsMinutesFromTenSecondsUpAndTenthsBelow) {
  struct Row {
    float seconds;
    const char* text;
  };
  const Row rows[] = {
      {180, "3:00"},   {125.3f, "2:05"},  {75, "1:15"},    {60, "1:00"},  {59.9996f, "1:00"}, // rounds to the millisecond first
      {10.0f, "0:10"}, {9.9996f, "0:10"}, {9.87f, "9.8"},  {9.0f, "9.0"}, {0.05f, "0.0"},
      {0, "0.0"},      {-0.3f, "0.0"},    {0.199f, "0.1"},
  };
  for (const Row& row : rows) EXPECT_EQ(Gameplay_Driving::ClockText(row.seconds), row.text) << row.seconds;
}

TEST(MatchTeams, DrawnLevelsSpreadByLeagueAroundThePlayersLevel) {
  struct Row {
    int league, userLevel, maxLevel;
    std::set<int> levels; ///< every level the draws may give, and all of them turn up
  };
  const Row rows[] = {
      {0, 5, 10, {0}},          // the first league fields beginners only
      {1, 0, 10, {0}},          // a draw of -1 is raised to 0
      {2, 3, 10, {2, 3}},       // spread 1: one below or level
      {4, 5, 10, {4, 5, 6}},    // spread 2
      {3, 5, 5, {4, 5}},        // capped at the car's top level
      {5, 2, 10, {1, 2, 3, 4}}, // spread 3 from league 5 up
      {9, 0, 10, {0, 1, 2}},
  };
  vb::Random::InitState(7);
  for (const Row& row : rows) {
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(Gameplay_Driving::DrawOpponentLevel(row.league, row.userLevel, row.maxLevel));
    EXPECT_EQ(seen, row.levels) << "league " << row.league << ", level " << row.userLevel;
  }
}

} // namespace
