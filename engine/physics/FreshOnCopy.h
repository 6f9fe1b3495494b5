#pragma once

namespace vb {

/// A member whose value belongs to one live object: a copy of the owner starts with a default value
/// (the owner's handles into the physics world are not shared with its clone).
template <class T>
class FreshOnCopy {
public:
  FreshOnCopy() = default;
  FreshOnCopy(const FreshOnCopy&) {}
  FreshOnCopy& operator=(const FreshOnCopy&) = delete;

  /// The value.
  T* operator->() { return &_value; }
  const T* operator->() const { return &_value; }
  T& operator*() { return _value; }
  const T& operator*() const { return _value; }

private:
  T _value{};
};

} // namespace vb
