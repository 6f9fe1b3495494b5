#include "engine/services/WebFetchWorker.h"

#include "engine/services/PictureDecoder.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace vb {
namespace {

constexpr std::string_view FILE_SCHEME = "file://";

/// What a fetch in flight needs when its answer comes: the worker (gone if it stopped) and the request.
struct InFlight {
  std::weak_ptr<WebFetchWorker> worker;
  std::shared_ptr<WebRequest> request;
};

/// A body as the request asked for it: limited in size and, for pictures, decoded.
WebRequest::Result Shape(const WebRequest& request, std::vector<uint8_t> body, long status) {
  WebRequest::Result result{.body = std::move(body), .responseCode = status};
  if (result.body.size() > request.options().maxBytes)
    result.error = "body larger than the limit of " + std::to_string(request.options().maxBytes) + " bytes";
  else if (status >= 400)
    result.error = "HTTP status " + std::to_string(status);
  if (result.error.empty() && request.wantsPicture()) {
    PictureDecoder::Result picture = PictureDecoder::Decode(result.body, request.options().maxPictureSide);
    result.texture = std::move(picture.texture);
    result.error = std::move(picture.error);
  }
  return result;
}

WebRequest::Result ReadFile(const WebRequest& request) {
  const std::string path = request.url().substr(FILE_SCHEME.size());
  std::ifstream file(path, std::ios::binary);
  if (!file) return {.error = "cannot open " + path};
  std::vector<uint8_t> body{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return Shape(request, std::move(body), 0);
}

void Answered(emscripten_fetch_t* fetch) {
  std::unique_ptr<InFlight> inFlight(static_cast<InFlight*>(fetch->userData));
  const auto* bytes = reinterpret_cast<const uint8_t*>(fetch->data);
  std::vector<uint8_t> body(bytes, bytes + fetch->numBytes);
  WebRequest::Result result = Shape(*inFlight->request, std::move(body), fetch->status);
  if (fetch->status == 0) result.error = "no answer from " + inFlight->request->url();
  emscripten_fetch_close(fetch);
  if (auto worker = inFlight->worker.lock()) worker->Hand(std::move(inFlight->request), std::move(result));
}

} // namespace

std::shared_ptr<WebFetchWorker> WebFetchWorker::Start() { return std::make_shared<WebFetchWorker>(); }

void WebFetchWorker::Submit(std::shared_ptr<WebRequest> request) {
  ++_outstanding;
  if (request->url().starts_with(FILE_SCHEME)) {
    WebRequest::Result result = ReadFile(*request);
    Hand(std::move(request), std::move(result));
    return;
  }
  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  std::strcpy(attributes.requestMethod, "GET");
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  const double timeout = request->options().timeoutSeconds;
  attributes.timeoutMSecs = timeout > 0 ? static_cast<unsigned long>(timeout * 1000) : 0;
  attributes.onsuccess = Answered;
  attributes.onerror = Answered;
  const std::string url = request->url();
  attributes.userData = new InFlight{weak_from_this(), std::move(request)};
  emscripten_fetch(&attributes, url.c_str());
}

std::vector<WebFetchWorker::Finished> WebFetchWorker::TakeFinished() {
  _outstanding -= std::min(_outstanding, _finished.size());
  return std::exchange(_finished, {});
}

bool WebFetchWorker::WaitForAll(std::chrono::milliseconds) const { return _finished.size() >= _outstanding; }

bool WebFetchWorker::Stop(std::chrono::milliseconds) {
  _stopped = true;
  return true;
}

void WebFetchWorker::Hand(std::shared_ptr<WebRequest> request, WebRequest::Result result) {
  if (!_stopped) _finished.emplace_back(std::move(request), std::move(result));
}

} // namespace vb
