#include "engine/services/WebWorker.h"

#include "engine/core/Log.h"
#include "engine/services/WebTransfer.h"

#include <curl/curl.h>

#include <algorithm>

namespace vb {
namespace {

// The longest the worker sleeps between looks at its transfers when nothing wakes it.
constexpr int WORKER_POLL_MILLISECONDS = 250;

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

std::shared_ptr<WebWorker> WebWorker::Start() {
  InitCurlOnce();
  CURLM* multi = curl_multi_init();
  if (!multi) {
    Log::Error("Web", "curl could not start; every web request fails");
    return nullptr;
  }
  auto worker = std::make_shared<WebWorker>(Token{}, multi);
  worker->_thread = std::thread([self = worker] { self->Run(); });
  return worker;
}

WebWorker::WebWorker(Token, void* multi) : _multi(multi) {}

WebWorker::~WebWorker() {
  // Only the last owner gets here: the thread has ended (or never ran), so nothing uses the handle.
  if (_thread.joinable()) _thread.detach();
  curl_multi_cleanup(_multi);
}

void WebWorker::Submit(std::shared_ptr<WebRequest> request) {
  {
    std::lock_guard lock(_mutex);
    _queued.push_back(std::move(request));
    ++_outstanding;
  }
  curl_multi_wakeup(_multi);
}

std::vector<WebWorker::Finished> WebWorker::TakeFinished() {
  std::lock_guard lock(_mutex);
  _outstanding -= std::min(_outstanding, _finished.size());
  return std::exchange(_finished, {});
}

bool WebWorker::WaitForAll(std::chrono::milliseconds limit) {
  std::unique_lock lock(_mutex);
  return _changed.wait_for(lock, limit, [this] { return _finished.size() >= _outstanding; });
}

bool WebWorker::Stop(std::chrono::milliseconds limit) {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  curl_multi_wakeup(_multi);
  bool ended;
  {
    std::unique_lock lock(_mutex);
    ended = _changed.wait_for(lock, limit, [this] { return _ended; });
  }
  if (ended)
    _thread.join();
  else
    _thread.detach(); // it holds its own reference to this worker
  return ended;
}

void WebWorker::Run() {
  while (StartQueued()) {
    int running = 0;
    curl_multi_perform(_multi, &running);
    CollectFinished();
    curl_multi_poll(_multi, nullptr, 0, WORKER_POLL_MILLISECONDS, nullptr);
  }
  AbandonAll();
  {
    std::lock_guard lock(_mutex);
    _ended = true;
  }
  _changed.notify_all();
}

// Adds the queued requests to the multi handle; false once the worker is stopping.
bool WebWorker::StartQueued() {
  std::vector<std::shared_ptr<WebRequest>> queued;
  {
    std::lock_guard lock(_mutex);
    if (_stopping) return false;
    queued.swap(_queued);
  }
  for (std::shared_ptr<WebRequest>& request : queued) AddTransfer(std::move(request));
  return true;
}

void WebWorker::AddTransfer(std::shared_ptr<WebRequest> request) {
  auto transfer = std::make_unique<WebTransfer>(request);
  std::string error = transfer->setupError();
  if (error.empty() && curl_multi_add_handle(_multi, transfer->handle()) != CURLM_OK) error = "curl refused the transfer";
  if (error.empty())
    _transfers.emplace(transfer->handle(), std::move(transfer));
  else
    Hand(std::move(request), {.error = error});
}

void WebWorker::CollectFinished() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    // The message dies with the handle's removal: read it first.
    CURL* handle = message->easy_handle;
    const CURLcode code = message->data.result;
    auto found = _transfers.find(handle);
    if (found == _transfers.end()) continue;
    curl_multi_remove_handle(_multi, handle);
    std::unique_ptr<WebTransfer> transfer = std::move(found->second);
    _transfers.erase(found);
    Hand(transfer->request(), transfer->Finish(code));
  }
}

void WebWorker::AbandonAll() {
  for (auto& [handle, transfer] : _transfers) {
    curl_multi_remove_handle(_multi, handle);
    Hand(transfer->request(), {.error = "web requests stopped"});
  }
  _transfers.clear();
  std::vector<std::shared_ptr<WebRequest>> queued;
  {
    std::lock_guard lock(_mutex);
    queued.swap(_queued);
  }
  for (std::shared_ptr<WebRequest>& request : queued) Hand(std::move(request), {.error = "web requests stopped"});
}

void WebWorker::Hand(std::shared_ptr<WebRequest> request, WebRequest::Result result) {
  {
    std::lock_guard lock(_mutex);
    _finished.emplace_back(std::move(request), std::move(result));
  }
  _changed.notify_all();
}

} // namespace vb
