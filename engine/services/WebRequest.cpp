#include "engine/services/WebRequest.h"

#include "engine/core/Log.h"
#include "engine/services/WebRequestSystem.h"

#include <filesystem>
#include <system_error>

namespace vb {
namespace {

// Characters a file:// address carries as they are; everything else is percent-encoded.
bool KeepsInUrl(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

} // namespace

WebRequest::WebRequest(Token, std::string address, WebRequestOptions options, bool wantsPicture)
    : _address(std::move(address)),
      _url(ToUrl(_address)),
      _options(options),
      _wantsPicture(wantsPicture) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string address, WebRequestOptions options) {
  return Start(std::move(address), options, false);
}

std::shared_ptr<WebRequest> WebRequest::GetPicture(std::string address, WebRequestOptions options) {
  return Start(std::move(address), options, true);
}

std::shared_ptr<WebRequest> WebRequest::Start(std::string address, WebRequestOptions options, bool wantsPicture) {
  auto request = std::make_shared<WebRequest>(Token{}, std::move(address), options, wantsPicture);
  if (WebRequestSystem* system = WebRequestSystem::current()) {
    system->Submit(request);
  } else {
    Log::Warning("Web", "no web request system is running; " + request->address() + " is not fetched");
    request->Complete({.error = "no web request system is running"}, false);
  }
  return request;
}

std::string WebRequest::ToUrl(std::string_view address) {
  if (address.find("://") != std::string_view::npos) return std::string(address);
  std::error_code ignored;
  const std::string path = std::filesystem::absolute(std::filesystem::path(address), ignored).lexically_normal().string();
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (unsigned char c : path) {
    if (KeepsInUrl(c)) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += HEX[c >> 4];
      url += HEX[c & 15];
    }
  }
  return url;
}

std::string_view WebRequest::text() const { return {reinterpret_cast<const char*>(_result.body.data()), _result.body.size()}; }

WaitUntil WebRequest::Wait() {
  std::shared_ptr<WebRequest> self = shared_from_this();
  return WaitUntil([self] { return self->isDone(); });
}

void WebRequest::OnDone(std::function<void(WebRequest&)> callback) {
  if (_done) {
    if (callback) callback(*this);
    return;
  }
  _callback = std::move(callback);
}

void WebRequest::Abort() {
  if (_done) return;
  _aborted = true;
  Complete({.error = "aborted"}, false);
}

void WebRequest::Complete(Result result, bool notify) {
  if (_done) return;
  _done = true;
  _result = std::move(result);
  std::function<void(WebRequest&)> callback = std::move(_callback);
  _callback = nullptr;
  if (notify && callback) callback(*this);
}

} // namespace vb
