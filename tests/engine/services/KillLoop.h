#pragma once

#include "engine/services/PreferenceStore.h"
#include "tests/engine/services/WriterProcess.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

namespace vb::test {

/// Kills a writer on one store file `runs` times: each run lets `program` report 1 to `maxReports` more
/// iterations and go on for up to `maxPauseUs`, kills it, reopens the store and hands it to `check` with the
/// last iteration reported. The moments come from `seed`, so every run of the test kills at the same ones.
/// Stops at the first fatal failure.
inline void KillLoop(const char* program, const std::string& path, uint32_t seed, int runs, int maxReports, int maxPauseUs,
                     const std::function<void(PreferenceStore& store, int reported)>& check) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> progress(1, maxReports);
  std::uniform_int_distribution<int> delayUs(0, maxPauseUs);
  for (int run = 0; run < runs; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const std::optional<int> killedAt = RunAndKill(program, path, progress(random), delayUs(random));
    ASSERT_TRUE(killedAt) << "the writer stopped reporting or ended on its own";
    PreferenceStore store;
    ASSERT_TRUE(store.Open(path));
    check(store, *killedAt);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

} // namespace vb::test
