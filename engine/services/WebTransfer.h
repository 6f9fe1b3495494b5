#pragma once

#include "engine/services/WebRequest.h"

#include <curl/curl.h>

#include <memory>
#include <string>
#include <vector>

namespace vb {

/// One request's curl transfer, owned by the web worker thread from start to finish.
class WebTransfer {
public:
  /// Prepares a transfer for `request`; failed() tells whether curl accepted the options.
  explicit WebTransfer(std::shared_ptr<WebRequest> request);
  ~WebTransfer();
  WebTransfer(const WebTransfer&) = delete;
  WebTransfer& operator=(const WebTransfer&) = delete;

  /// The request this transfer serves.
  const std::shared_ptr<WebRequest>& request() const { return _request; }
  /// The curl handle to add to the multi handle; null when preparing failed.
  CURL* handle() const { return _easy; }
  /// Why preparing failed, or empty.
  const std::string& setupError() const { return _setupError; }
  /// The outcome once curl reports `code` for the transfer: body, status, error and, for pictures, the decoded picture.
  WebRequest::Result Finish(CURLcode code);

private:
  static size_t Write(char* data, size_t size, size_t count, void* self);
  static int Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
  void Configure();
  std::string ErrorText(CURLcode code, long responseCode) const;
  void Decode(WebRequest::Result& result) const;

  std::shared_ptr<WebRequest> _request;
  CURL* _easy = nullptr;
  std::vector<uint8_t> _body;
  bool _tooLarge = false;
  std::string _setupError;
  char _curlError[CURL_ERROR_SIZE] = {};
};

} // namespace vb
