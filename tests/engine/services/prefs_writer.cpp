// Saves an endless run of numbered iterations to a preference store, printing each number once it is
// saved; the kill-loop test kills it at random moments and checks what the file kept.
#include "tests/engine/services/WriterIteration.h"
#include "tests/engine/services/WriterStart.h"

#include <cstdio>

int main(int argc, char** argv) {
  vb::PreferenceStore store;
  if (const int failed = vb::test::StartWriter(argc, argv, store)) return failed;
  // Carries on from what the last (killed) run saved, so every run overwrites its predecessor's values.
  for (int n = store.GetInt(vb::test::WRITER_COUNT_KEY) + 1;; ++n) {
    vb::test::SetWriterIteration(store, n);
    if (!store.Save()) return 1;
    std::printf("%d\n", n);
    std::fflush(stdout);
  }
}
