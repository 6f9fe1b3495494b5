/*
 * Counts calls of the replaced global operator new in a plain counter, which array new reaches too
 * because its default form calls this one.
 */
#include "bench/common/HeapCount.h"

#include <cstdlib>
#include <new>

namespace {

long g_allocations = 0;

} // namespace

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* memory = std::malloc(size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace vb {

long HeapCount::allocations() { return g_allocations; }

} // namespace vb
