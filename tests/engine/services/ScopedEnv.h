#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace vb::test {

/// Sets (or, for none, removes) an environment variable for the scope and puts the old value back.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    Apply(value);
  }
  ScopedEnv(const char* name, const char* value) : ScopedEnv(name, value ? std::optional<std::string>(value) : std::nullopt) {}
  ~ScopedEnv() { Apply(_old); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  void Apply(const std::optional<std::string>& value) {
    if (value)
      setenv(_name, value->c_str(), 1);
    else
      unsetenv(_name);
  }

  const char* _name;
  std::optional<std::string> _old;
};

} // namespace vb::test
