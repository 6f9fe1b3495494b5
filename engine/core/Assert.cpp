#include "engine/core/Assert.h"

#include "engine/core/Log.h"

#include <string>

namespace vb {
namespace {

AssertHook& Hook() {
  static AssertHook hook;
  return hook;
}

} // namespace

AssertHook SetAssertHook(AssertHook hook) {
  std::swap(Hook(), hook);
  return hook;
}

void AssertFailed(std::string_view condition, std::string_view message) {
  if (Hook()) {
    Hook()(condition, message);
    return;
  }
  Log::Error("Engine", std::string(message) + " (" + std::string(condition) + ")");
}

} // namespace vb
