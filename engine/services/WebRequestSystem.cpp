#include "engine/services/WebRequestSystem.h"

#include "engine/core/Log.h"

#include <chrono>

namespace vb {
namespace {

using std::chrono::milliseconds;

// How long the destructor waits for the worker to end: a transfer stuck in a blocking call is left
// behind rather than holding up the exit.
constexpr milliseconds STOP_LIMIT{500};
// How long a lockstep frame waits for its requests, in slices so a stop flag is seen at once. Loopback
// and file reads finish in milliseconds; a fetch slower than this loses lockstep, not the game.
constexpr milliseconds LOCKSTEP_LIMIT{5000};
constexpr milliseconds LOCKSTEP_SLICE{50};

WebRequestSystem* g_running = nullptr;

} // namespace

WebRequestSystem::WebRequestSystem() : _worker(WebBackend::Start()), _previous(g_running) { g_running = this; }

WebRequestSystem::~WebRequestSystem() {
  if (_worker && !_worker->Stop(STOP_LIMIT))
    Log::Warning("Web", "a web transfer does not end; it is left behind as the game stops");
  if (_worker)
    for (auto& [request, result] : _worker->TakeFinished()) request->Complete(std::move(result), false);
  g_running = _previous;
}

WebRequestSystem* WebRequestSystem::current() { return g_running; }

void WebRequestSystem::Submit(std::shared_ptr<WebRequest> request) {
  if (_worker)
    _worker->Submit(std::move(request));
  else
    request->Complete({.error = "curl could not start"}, false);
}

void WebRequestSystem::PollInput() {
  if (!_worker) return;
  if (_lockstep) WaitInLockstep();
  for (auto& [request, result] : _worker->TakeFinished()) request->Complete(std::move(result), true);
}

void WebRequestSystem::WaitInLockstep() {
  for (milliseconds waited{0}; waited < LOCKSTEP_LIMIT; waited += LOCKSTEP_SLICE) {
    if (_worker->WaitForAll(LOCKSTEP_SLICE) || (_stop && *_stop)) return;
  }
  _lockstep = false;
  Log::Warning("Web", "a web request has kept a frame waiting for " + std::to_string(LOCKSTEP_LIMIT.count() / 1000) +
                          " s; frames no longer wait for requests");
}

} // namespace vb
