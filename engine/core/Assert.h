#pragma once

#include <functional>
#include <string_view>

namespace vb {

/// Called when an engine invariant fails; the default writes an error line and lets the caller go on.
using AssertHook = std::function<void(std::string_view condition, std::string_view message)>;

/// Replaces the assertion hook (tests install a recorder); returns the previous one.
AssertHook SetAssertHook(AssertHook hook);

/// Reports a failed invariant through the current hook.
void AssertFailed(std::string_view condition, std::string_view message);

} // namespace vb

/// Checks an engine invariant; on failure reports it and evaluates to false so callers can return status.
#define VB_CHECK(cond, message) ((cond) ? true : (::vb::AssertFailed(#cond, message), false))

/// Checks a precondition of a public entry point; on failure reports it and returns from the calling function
/// with the safe value given (nothing for a void function), so bad outside data never goes further.
#define VB_REQUIRE(cond, message, ...)                                                                                           \
  do {                                                                                                                           \
    if (!(cond)) {                                                                                                               \
      ::vb::AssertFailed(#cond, message);                                                                                        \
      return __VA_ARGS__;                                                                                                        \
    }                                                                                                                            \
  } while (false)
