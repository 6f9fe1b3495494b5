/*
 * Loads and saves the quick match choices through the preferences. `Stored` checks each number
 * against its allowed range before using it, so a stale or damaged value becomes a default with a
 * warning rather than a bad index or enum value. `Store` writes the same keys back, and
 * `StepLength` walks round the list of offered lengths.
 */
#include "game/match/QuickMatchSetup.h"

#include "engine/core/Log.h"
#include "engine/services/Prefs.h"

#include <algorithm>
#include <string>

namespace Tovi {
namespace {

constexpr const char* LOG_TAG = "QuickMatch";

/// The stored choice under `key` when it lies in [min, max], else `fallback` (logged).
int StoredChoice(const char* key, int fallback, int min, int max) {
  const int stored = vb::Prefs::GetInt(key, fallback);
  if (stored >= min && stored <= max) return stored;
  vb::Log::Warning(LOG_TAG, std::string("stored ") + key + " " + std::to_string(stored) + " is not a choice; read as " +
                                std::to_string(fallback));
  return fallback;
}

int LengthIndex(int minutes) {
  const auto* found = std::find(QuickMatchSetup::LENGTHS.begin(), QuickMatchSetup::LENGTHS.end(), minutes);
  return found == QuickMatchSetup::LENGTHS.end() ? -1 : static_cast<int>(found - QuickMatchSetup::LENGTHS.begin());
}

} // namespace

QuickMatchSetup QuickMatchSetup::Stored(int lookCount, int carCount) {
  QuickMatchSetup setup;
  // With no looks at all the upper bound stays 0, so the fallback still lies in range.
  setup.look = StoredChoice(LOOK_KEY, 0, 0, std::max(0, lookCount - 1));
  setup.minutes = StoredChoice(MINUTES_KEY, 3, LENGTHS.front(), LENGTHS.back());
  // The range check lets through a number between two offered lengths, so membership in the list
  // is checked as well.
  if (LengthIndex(setup.minutes) < 0) {
    vb::Log::Warning(LOG_TAG, "stored length " + std::to_string(setup.minutes) + " min is not offered; read as 3");
    setup.minutes = 3;
  }
  setup.opponents = static_cast<eDriverKind>(StoredChoice(DRIVER_KEY, 0, 0, static_cast<int>(eDriverKind::Smart)));
  setup.league = StoredChoice(LEAGUE_KEY, 0, 0, MAX_LEAGUE);
  // -1 is a valid stored value here, and the only one accepted when `carCount` is 0.
  setup.carIdx = StoredChoice(CAR_KEY, -1, -1, carCount - 1);
  // The range starts at `Together`, so a stored `Single` is read as `Together`.
  setup.mode = static_cast<ePlayMode>(StoredChoice(MODE_KEY, static_cast<int>(ePlayMode::Together),
                                                   static_cast<int>(ePlayMode::Together), static_cast<int>(ePlayMode::Versus)));
  setup.secondCarIdx = StoredChoice(SECOND_CAR_KEY, -1, -1, carCount - 1);
  return setup;
}

void QuickMatchSetup::Store() const {
  vb::Prefs::Batch batch;
  vb::Prefs::SetInt(LOOK_KEY, look);
  vb::Prefs::SetInt(MINUTES_KEY, minutes);
  vb::Prefs::SetInt(DRIVER_KEY, static_cast<int>(opponents));
  vb::Prefs::SetInt(LEAGUE_KEY, league);
  vb::Prefs::SetInt(CAR_KEY, carIdx);
  vb::Prefs::SetInt(MODE_KEY, static_cast<int>(mode));
  vb::Prefs::SetInt(SECOND_CAR_KEY, secondCarIdx);
  vb::Prefs::Save();
}

int QuickMatchSetup::StepLength(int minutes, int step) {
  const int count = static_cast<int>(LENGTHS.size());
  const int index = LengthIndex(minutes);
  if (index < 0) return 3;
  // C++ remainders keep the sign, hence the added count: in a list of four, stepping -1 from index
  // 0 gives -1, then 3, the last length.
  return LENGTHS[static_cast<size_t>(((index + step) % count + count) % count)];
}

} // namespace Tovi
