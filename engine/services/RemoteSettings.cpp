#include "engine/services/RemoteSettings.h"

#include "engine/core/Log.h"

#include <limits>

namespace vb {

RemoteSettings::~RemoteSettings() {
  if (_request) _request->Abort();
}

void RemoteSettings::Fetch(std::string address, double timeoutSeconds) {
  if (_request) _request->Abort();
  _request = nullptr;
  _address = std::move(address);
  if (_address.empty()) {
    Log::Info("RemoteSettings", "no address: every setting keeps its default");
    return;
  }
  // Held in a local: the request may complete (and clear _request) before OnDone returns.
  std::shared_ptr<WebRequest> request =
      WebRequest::Get(_address, {.timeoutSeconds = timeoutSeconds, .maxBytes = LIMITS.maxBytes});
  _request = request;
  request->OnDone([this](WebRequest& done) { Receive(done); });
}

void RemoteSettings::Receive(WebRequest& request) {
  _request = nullptr;
  if (!request.error().empty()) {
    Log::Warning("RemoteSettings", "cannot fetch " + _address + ": " + request.error() + "; the settings stay as they were");
    return;
  }
  if (Apply(request.text())) onUpdated.Invoke();
}

bool RemoteSettings::Apply(std::string_view document) {
  std::string error;
  std::optional<nlohmann::json> parsed = SafeJson::Parse(document, error, LIMITS);
  if (parsed && !parsed->is_object()) error = "the document is not a JSON object";
  if (!error.empty()) {
    Log::Warning("RemoteSettings", "malformed settings from " + _address + ": " + error + "; the settings stay as they were");
    return false;
  }
  _values = std::move(*parsed);
  Log::Info("RemoteSettings", "read " + std::to_string(_values.size()) + " settings from " + _address);
  return true;
}

const nlohmann::json* RemoteSettings::Find(std::string_view key) const {
  auto found = _values.find(key);
  return found == _values.end() ? nullptr : &*found;
}

int RemoteSettings::GetInt(std::string_view key, int defaultValue) const {
  const nlohmann::json* value = Find(key);
  if (!value || !value->is_number_integer()) return defaultValue;
  if (value->is_number_unsigned()) {
    const auto number = value->get<uint64_t>();
    return number <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(number) : defaultValue;
  }
  const auto number = value->get<int64_t>();
  const bool fits = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
  return fits ? static_cast<int>(number) : defaultValue;
}

bool RemoteSettings::GetBool(std::string_view key, bool defaultValue) const {
  const nlohmann::json* value = Find(key);
  return value && value->is_boolean() ? value->get<bool>() : defaultValue;
}

bool RemoteSettings::HasKey(std::string_view key) const { return Find(key) != nullptr; }

} // namespace vb
