// Saves an endless run of numbered iterations to a preference store, printing each number once it is
// saved; the kill-loop test kills it at random moments and checks what the file kept.
#include "engine/core/Log.h"
#include "engine/services/PreferenceStore.h"
#include "tests/engine/services/WriterIteration.h"

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <preferences file>\n", argv[0]);
    return 2;
  }
  vb::Log::SetMinimumLevel(vb::LogLevel::Warning);
  vb::PreferenceStore store;
  if (!store.Open(argv[1])) return 1;
  // Carries on from what the last (killed) run saved, so every run overwrites its predecessor's values.
  for (int n = store.GetInt(vb::test::WRITER_COUNT_KEY) + 1;; ++n) {
    vb::test::SetWriterIteration(store, n);
    if (!store.Save()) return 1;
    std::printf("%d\n", n);
    std::fflush(stdout);
  }
}
