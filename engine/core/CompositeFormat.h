#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace vb {

/// One value for a composite format: an integer, a float, a double, a bool or text borrowed for the call.
struct FormatArg {
  using Value = std::variant<int32_t, int64_t, uint32_t, uint64_t, float, double, bool, std::string_view>;
  Value value;

  /// Every supported type converts implicitly, so Format takes values as they are.
  FormatArg(int v) : value(int32_t(v)) {}
  FormatArg(long v) : value(int64_t(v)) {}
  FormatArg(long long v) : value(int64_t(v)) {}
  FormatArg(unsigned v) : value(uint32_t(v)) {}
  FormatArg(unsigned long v) : value(uint64_t(v)) {}
  FormatArg(unsigned long long v) : value(uint64_t(v)) {}
  FormatArg(float v) : value(v) {}
  FormatArg(double v) : value(v) {}
  FormatArg(bool v) : value(v) {}
  FormatArg(const char* v) : value(v ? std::string_view(v) : std::string_view()) {}
  FormatArg(const std::string& v) : value(std::string_view(v)) {}
  FormatArg(std::string_view v) : value(v) {}
};

/// Fills the items "{index[,alignment][:format]}" of templ from args; "{{" and "}}" are literal braces.
/// Formats: D[n], F[n], N[n], X[n]/x[n], P[n] or none. An item that is malformed, names a missing argument
/// or asks for a format its value cannot take stays as literal text, and one warning is logged per call.
std::string FormatArgs(std::string_view templ, std::span<const FormatArg> args);

/// FormatArgs over the given values.
template <typename... Args>
std::string Format(std::string_view templ, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatArgs(templ, list);
}

} // namespace vb
