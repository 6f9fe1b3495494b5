#pragma once

#include "engine/core/Log.h"
#include "engine/services/PreferenceStore.h"

#include <cstdio>

namespace vb::test {

/// The start of a writer child's main: takes the store file as the one argument, quiets the log to
/// warnings and opens `store` on it. Returns 0 when it is open, else the exit code (2 for a bad command
/// line, 1 when the store does not open).
inline int StartWriter(int argc, char** argv, PreferenceStore& store) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <preferences file>\n", argv[0]);
    return 2;
  }
  Log::SetMinimumLevel(LogLevel::Warning);
  return store.Open(argv[1]) ? 0 : 1;
}

} // namespace vb::test
