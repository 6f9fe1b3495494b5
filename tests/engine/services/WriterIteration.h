#pragma once

#include "engine/services/PreferenceStore.h"

#include <string>

namespace vb::test {

/// The key holding the writer's last saved iteration.
inline constexpr const char* WRITER_COUNT_KEY = "count";

/// Sets the eight keys the kill-loop writer saves in iteration n; every value is derived from n.
inline void SetWriterIteration(PreferenceStore& store, int n) {
  store.SetInt(WRITER_COUNT_KEY, n);
  store.SetInt("a", n * 3 + 1);
  store.SetInt("b", -n);
  store.SetInt("c", n % 7);
  store.SetInt("d", (n % 100003) * 7919 % 100003);
  store.SetInt("e", n / 2);
  store.SetFloat("f", static_cast<float>(n) * 0.25f + 0.1f);
  store.SetString("s", "iteration " + std::to_string(n) + std::string(static_cast<size_t>(n % 50), '*'));
}

} // namespace vb::test
