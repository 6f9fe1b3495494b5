#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace vb {

/// A list of listeners that a widget calls when something happens (a click, a new value, the end of an edit).
template <class... Args>
class UiEvent {
public:
  using Listener = std::function<void(Args...)>;

  /// Adds a listener; the returned id removes it again.
  int AddListener(Listener listener) {
    _listeners.emplace_back(_nextId, std::move(listener));
    return _nextId++;
  }
  /// Removes the listener with this id (harmless for an unknown id).
  void RemoveListener(int id) {
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
  }
  /// Removes every listener.
  void RemoveAllListeners() { _listeners.clear(); }
  /// Number of listeners.
  size_t listenerCount() const { return _listeners.size(); }
  /// Calls every listener in the order they were added; listeners added or removed meanwhile count from the next call.
  void Invoke(Args... args) const {
    const auto snapshot = _listeners;
    for (const auto& entry : snapshot) entry.second(args...);
  }

private:
  std::vector<std::pair<int, Listener>> _listeners;
  int _nextId = 1;
};

} // namespace vb
