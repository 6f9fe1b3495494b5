#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace vb {

/// A list of listeners notified together ("new settings arrived"). Listeners added or removed while it
/// notifies take effect at once: a removed one is not called, an added one waits for the next notification.
template <class... Args>
class Signal {
public:
  /// What a listener is.
  using Listener = std::function<void(Args...)>;

  /// Adds a listener; keep the id to remove it before whatever it captures goes away.
  [[nodiscard]] int Add(Listener listener) {
    _listeners.emplace_back(_nextId, std::move(listener));
    return _nextId++;
  }
  /// Removes a listener (harmless for an unknown id).
  void Remove(int id) {
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
  }
  /// Calls every listener in the order they were added.
  void Invoke(Args... args) {
    std::vector<int> ids;
    for (const auto& entry : _listeners) ids.push_back(entry.first);
    for (int id : ids) {
      auto found = std::find_if(_listeners.begin(), _listeners.end(), [id](const auto& entry) { return entry.first == id; });
      if (found == _listeners.end()) continue;
      Listener listener = found->second; // a copy: the listener may remove itself while it runs
      listener(args...);
    }
  }

private:
  std::vector<std::pair<int, Listener>> _listeners;
  int _nextId = 1;
};

} // namespace vb
