#include "engine/services/WebTransfer.h"

#include "engine/services/PictureDecoder.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <sys/stat.h>

namespace vb {
namespace {

// curl opens a file:// address with a blocking open(): a FIFO without a writer, or a device, would
// hold the worker for good. Only regular files are read; a missing one is left to curl to report.
std::string LocalFileProblem(const std::string& url) {
  CURLU* parts = curl_url();
  char* scheme = nullptr;
  char* path = nullptr;
  std::string problem;
  struct stat info {};
  if (parts && curl_url_set(parts, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
      curl_url_get(parts, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && std::string_view(scheme) == "file" &&
      curl_url_get(parts, CURLUPART_PATH, &path, CURLU_URLDECODE) == CURLUE_OK && stat(path, &info) == 0 &&
      !S_ISREG(info.st_mode))
    problem = "'" + std::string(path) + "' is not a regular file";
  curl_free(scheme);
  curl_free(path);
  curl_url_cleanup(parts);
  return problem;
}

} // namespace

WebTransfer::WebTransfer(std::shared_ptr<WebRequest> request) : _request(std::move(request)), _easy(curl_easy_init()) {
  if (_easy)
    Configure();
  else
    _setupError = "curl could not make a transfer";
}

WebTransfer::~WebTransfer() {
  if (_easy) curl_easy_cleanup(_easy);
}

void WebTransfer::Configure() {
  const WebRequestOptions& options = _request->options();
  bool ok = curl_easy_setopt(_easy, CURLOPT_URL, _request->url().c_str()) == CURLE_OK;
  ok = ok && curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, "http,https,file") == CURLE_OK;
  // A web answer may redirect to another web address, never to a local file.
  ok = ok && curl_easy_setopt(_easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
  ok = ok && curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
  ok = ok && curl_easy_setopt(_easy, CURLOPT_MAXREDIRS, 5L) == CURLE_OK;
  ok = ok && curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
  ok = ok && curl_easy_setopt(_easy, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK;
  ok = ok && curl_easy_setopt(_easy, CURLOPT_USERAGENT, "VroomBall") == CURLE_OK;
  ok = ok && curl_easy_setopt(_easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes)) == CURLE_OK;
  if (options.timeoutSeconds > 0) {
    const long millis = std::max(1L, std::lround(options.timeoutSeconds * 1000));
    ok = ok && curl_easy_setopt(_easy, CURLOPT_TIMEOUT_MS, millis) == CURLE_OK;
  }
  ok = ok && curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &WebTransfer::Write) == CURLE_OK;
  ok = ok && curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this) == CURLE_OK;
  ok = ok && curl_easy_setopt(_easy, CURLOPT_NOPROGRESS, 0L) == CURLE_OK;
  ok = ok && curl_easy_setopt(_easy, CURLOPT_XFERINFOFUNCTION, &WebTransfer::Progress) == CURLE_OK;
  ok = ok && curl_easy_setopt(_easy, CURLOPT_XFERINFODATA, this) == CURLE_OK;
  ok = ok && curl_easy_setopt(_easy, CURLOPT_ERRORBUFFER, _curlError) == CURLE_OK;
  if (!ok) _setupError = "curl refused the options for " + _request->url();
  if (_setupError.empty()) _setupError = LocalFileProblem(_request->url());
}

size_t WebTransfer::Write(char* data, size_t size, size_t count, void* self) {
  auto& transfer = *static_cast<WebTransfer*>(self);
  const size_t bytes = size * count;
  if (transfer._body.size() + bytes > transfer._request->options().maxBytes) {
    transfer._tooLarge = true;
    return CURL_WRITEFUNC_ERROR;
  }
  transfer._body.insert(transfer._body.end(), data, data + bytes);
  return bytes;
}

int WebTransfer::Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<WebTransfer*>(self)->_request->isAborted() ? 1 : 0;
}

WebRequest::Result WebTransfer::Finish(CURLcode code) {
  WebRequest::Result result;
  curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &result.responseCode);
  result.error = ErrorText(code, result.responseCode);
  result.body = std::move(_body);
  if (result.error.empty() && _request->wantsPicture()) Decode(result);
  return result;
}

std::string WebTransfer::ErrorText(CURLcode code, long responseCode) const {
  if (_tooLarge || code == CURLE_FILESIZE_EXCEEDED)
    return "body larger than the limit of " + std::to_string(_request->options().maxBytes) + " bytes";
  if (code != CURLE_OK) return _curlError[0] ? std::string(_curlError) : std::string(curl_easy_strerror(code));
  if (responseCode >= 400) return "HTTP status " + std::to_string(responseCode);
  return "";
}

void WebTransfer::Decode(WebRequest::Result& result) const {
  PictureDecoder::Result picture = PictureDecoder::Decode(result.body, _request->options().maxPictureSide);
  result.texture = std::move(picture.texture);
  result.error = std::move(picture.error);
}

} // namespace vb
