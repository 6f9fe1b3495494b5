#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vb {

class Component;

/// The world's components that pass one test, in creation order, held as positions in the world's list.
/// New components are tested once as the list catches up; a compaction of the world's list maps the
/// positions across. Lets a search by type, or a pass of one frame callback, visit only the components
/// that can take part instead of every component of the world.
class ComponentList {
public:
  using Test = bool (*)(const Component&);

  ComponentList() = default;
  explicit ComponentList(Test test) : _test(test) {}

  /// False for a slot that no test was given (never caught up).
  bool used() const { return _test != nullptr; }
  /// Tests the components added to `all` since the last catch-up and keeps those that pass.
  void CatchUp(const std::vector<Component*>& all);
  /// Number of kept positions (including forgotten ones until Prune).
  size_t size() const { return _positions.size(); }
  /// The position in the world's list of the i-th kept component, or FORGOTTEN.
  uint32_t operator[](size_t i) const { return _positions[i]; }
  /// Drops the i-th kept component from later passes (it needs none); takes effect at Prune.
  void Forget(size_t i);
  /// Removes forgotten entries.
  void Prune();
  /// Follows a compaction of the world's list, caught up just before it: `moved[old]` is the new position,
  /// FORGOTTEN for a removed component.
  void Remap(const std::vector<uint32_t>& moved, size_t compactedSize);

  static constexpr uint32_t FORGOTTEN = UINT32_MAX;

private:
  Test _test = nullptr;
  std::vector<uint32_t> _positions;
  size_t _scanned = 0;
  bool _forgotten = false;
};

} // namespace vb
