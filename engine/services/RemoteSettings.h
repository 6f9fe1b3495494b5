#pragma once

#include "engine/services/InstalledService.h"
#include "engine/services/SafeJson.h"
#include "engine/services/Signal.h"
#include "engine/services/WebRequest.h"

#include <memory>
#include <string>
#include <string_view>

namespace vb {

/// Settings the game reads by key with a default, from a JSON object document fetched from an address:
/// {"GameLength": 120, "ShowInterstitials": false}. Until a document arrives (and with no address at all)
/// every default holds; a document that can't be fetched or read is logged and the settings stay as they
/// were. Reach it as RemoteSettings::current(). Main thread only.
class RemoteSettings : public InstalledService<RemoteSettings> {
public:
  /// Limits for the fetched document.
  static constexpr JsonLimits LIMITS{.maxBytes = 256u << 10, .maxDepth = 32};

  /// Settings with no document yet: every default holds.
  RemoteSettings() = default;
  /// Abandons a fetch still running.
  ~RemoteSettings();
  RemoteSettings(const RemoteSettings&) = delete;
  RemoteSettings& operator=(const RemoteSettings&) = delete;

  /// Fetches the document at a file path, file://, http:// or https:// address without blocking the frame
  /// (through the running WebRequestSystem); an empty address keeps every default. Replaces a fetch still running.
  void Fetch(std::string address, double timeoutSeconds = 30);
  /// True while a fetch is running.
  bool isFetching() const { return _request != nullptr; }

  /// The integer under `key`, or `defaultValue` when absent or not an integer of int's range.
  int GetInt(std::string_view key, int defaultValue) const;
  /// The boolean under `key`, or `defaultValue` when absent or not a boolean.
  bool GetBool(std::string_view key, bool defaultValue) const;
  /// True when the settings hold `key` (of any type).
  bool HasKey(std::string_view key) const;

  /// Notified on the main thread each time a new document has been read.
  Signal<> onUpdated;

private:
  void Receive(WebRequest& request);
  bool Apply(std::string_view document);
  const nlohmann::json* Find(std::string_view key) const;

  nlohmann::json _values = nlohmann::json::object();
  std::shared_ptr<WebRequest> _request;
  std::string _address;
};

} // namespace vb
