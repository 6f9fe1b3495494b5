#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/services/WebBackend.h"
#include "engine/services/WebRequest.h"

#include <atomic>
#include <memory>

namespace vb {

/// Runs web requests: a worker thread drives every transfer through libcurl, and the input phase of each
/// frame completes the finished ones on the main thread (their callbacks run there, and the sequences
/// waiting on them resume later in the same frame). Installed as the running system while it lives;
/// register it with the world (`world.AddSystem(web)`) so frames complete the requests. The main thread
/// never waits on the worker without a limit.
class WebRequestSystem : public EngineSystem {
public:
  /// Starts the worker and becomes the running system; the previous one comes back when this one goes.
  WebRequestSystem();
  /// Stops the worker, waiting for it half a second at most; requests still running complete with an
  /// error and without their callbacks.
  ~WebRequestSystem() override;
  WebRequestSystem(const WebRequestSystem&) = delete;
  WebRequestSystem& operator=(const WebRequestSystem&) = delete;

  /// The running system, or null.
  static WebRequestSystem* current();

  /// Hands a new request to the worker (WebRequest::Get does this). Main thread.
  void Submit(std::shared_ptr<WebRequest> request);
  /// Completes the requests the worker has finished; in lockstep, first waits for every request submitted
  /// before this frame (a few seconds at most, or until the stop flag is raised).
  void PollInput() override;
  /// In lockstep a request always completes in the frame after the one that submitted it, however long it
  /// takes, so a headless run with a fixed frame time plays out the same on a slow or busy machine. A
  /// request that keeps a frame waiting past the limit ends lockstep for the run, with a warning.
  void SetLockstep(bool lockstep) { _lockstep = lockstep; }
  /// A flag (set from a signal handler, say) that ends a lockstep wait at once; null for none. It must
  /// outlive this system.
  void SetStopFlag(const std::atomic<bool>* stop) { _stop = stop; }

private:
  void WaitInLockstep();

  std::shared_ptr<WebBackend> _worker; // null when curl could not start
  bool _lockstep = false;
  const std::atomic<bool>* _stop = nullptr;
  WebRequestSystem* _previous = nullptr;
};

} // namespace vb
