#pragma once

namespace vb {

/// Counts the program's heap allocations: linked into a benchmark, it replaces the global operator new with
/// one that counts each call (and operator delete to match). Main thread only, as the benchmarks are.
class HeapCount {
public:
  /// Calls of operator new so far.
  static long allocations();
};

} // namespace vb
