#include "engine/services/WebRequestSystem.h"

#include "engine/core/Log.h"
#include "engine/services/WebTransfer.h"

#include <curl/curl.h>

#include <algorithm>

namespace vb {
namespace {

// The longest the worker sleeps between looks at its transfers when nothing wakes it.
constexpr int WORKER_POLL_MILLISECONDS = 250;

WebRequestSystem* g_running = nullptr;

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

WebRequestSystem::WebRequestSystem() : _previous(g_running) {
  InitCurlOnce();
  _multi = curl_multi_init();
  if (_multi)
    _worker = std::thread([this] { RunWorker(); });
  else
    Log::Error("Web", "curl could not start; every web request fails");
  g_running = this;
}

WebRequestSystem::~WebRequestSystem() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  if (_worker.joinable()) {
    curl_multi_wakeup(_multi);
    _worker.join();
  }
  for (auto& [request, result] : TakeFinished()) request->Complete(std::move(result), false);
  if (_multi) curl_multi_cleanup(_multi);
  g_running = _previous;
}

WebRequestSystem* WebRequestSystem::current() { return g_running; }

void WebRequestSystem::Submit(std::shared_ptr<WebRequest> request) {
  if (!_multi) {
    request->Complete({.error = "curl could not start"}, false);
    return;
  }
  {
    std::lock_guard lock(_mutex);
    _queued.push_back(std::move(request));
    ++_outstanding;
  }
  curl_multi_wakeup(_multi);
}

void WebRequestSystem::PollInput() {
  if (_lockstep) {
    // Every transfer ends by itself (done, failed or timed out), so this wait is bounded.
    std::unique_lock lock(_mutex);
    _handedBack.wait(lock, [this] { return _finished.size() >= _outstanding; });
  }
  for (auto& [request, result] : TakeFinished()) request->Complete(std::move(result), true);
}

std::vector<WebRequestSystem::Finished> WebRequestSystem::TakeFinished() {
  std::lock_guard lock(_mutex);
  _outstanding -= std::min(_outstanding, _finished.size());
  return std::exchange(_finished, {});
}

void WebRequestSystem::Hand(std::shared_ptr<WebRequest> request, WebRequest::Result result) {
  {
    std::lock_guard lock(_mutex);
    _finished.emplace_back(std::move(request), std::move(result));
  }
  _handedBack.notify_one();
}

void WebRequestSystem::RunWorker() {
  while (StartQueued()) {
    int running = 0;
    curl_multi_perform(_multi, &running);
    CollectFinished();
    curl_multi_poll(_multi, nullptr, 0, WORKER_POLL_MILLISECONDS, nullptr);
  }
  AbandonAll();
}

// Adds the queued requests to the multi handle; false once the system is stopping.
bool WebRequestSystem::StartQueued() {
  std::vector<std::shared_ptr<WebRequest>> queued;
  {
    std::lock_guard lock(_mutex);
    if (_stopping) return false;
    queued.swap(_queued);
  }
  for (std::shared_ptr<WebRequest>& request : queued) Start(std::move(request));
  return true;
}

void WebRequestSystem::Start(std::shared_ptr<WebRequest> request) {
  auto transfer = std::make_unique<WebTransfer>(request);
  std::string error = transfer->setupError();
  if (error.empty() && curl_multi_add_handle(_multi, transfer->handle()) != CURLM_OK) error = "curl refused the transfer";
  if (error.empty())
    _transfers.emplace(transfer->handle(), std::move(transfer));
  else
    Hand(std::move(request), {.error = error});
}

void WebRequestSystem::CollectFinished() {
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

void WebRequestSystem::AbandonAll() {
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

} // namespace vb
