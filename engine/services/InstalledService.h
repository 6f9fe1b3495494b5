#pragma once

#include <utility>

namespace vb {

/// Gives a service class T one process-wide current instance: the installed one, else a built-in default
/// that lives for the process. Main thread only. Derive as `class X : public InstalledService<X>`.
template <class T>
class InstalledService {
public:
  /// Makes `service` current (null: back to the built-in one); returns the previously installed one.
  /// An installed service uninstalls itself when it is destroyed.
  static T* Install(T* service) { return static_cast<T*>(std::exchange(Slot(), service)); }
  /// The installed service, else the built-in default.
  static T& current() {
    if (InstalledService* installed = Slot()) return static_cast<T&>(*installed);
    static T fallback;
    return fallback;
  }

protected:
  InstalledService() = default;
  InstalledService(const InstalledService&) = default;
  InstalledService& operator=(const InstalledService&) = default;
  ~InstalledService() {
    if (Slot() == this) Slot() = nullptr;
  }

private:
  static InstalledService*& Slot() {
    static InstalledService* installed = nullptr;
    return installed;
  }
};

} // namespace vb
