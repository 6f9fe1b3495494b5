#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/services/WebRequest.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace vb {

class WebTransfer;

/// Runs web requests: a worker thread drives every transfer through libcurl, and the input phase of each
/// frame completes the finished ones on the main thread (their callbacks run there, and the sequences
/// waiting on them resume later in the same frame). Installed as the running system while it lives;
/// register it with the world (`world.AddSystem(web)`) so frames complete the requests.
class WebRequestSystem : public EngineSystem {
public:
  /// Starts the worker and becomes the running system; the previous one comes back when this one goes.
  WebRequestSystem();
  /// Stops the worker; requests still running complete with an error and without their callbacks.
  ~WebRequestSystem() override;
  WebRequestSystem(const WebRequestSystem&) = delete;
  WebRequestSystem& operator=(const WebRequestSystem&) = delete;

  /// The running system, or null.
  static WebRequestSystem* current();

  /// Hands a new request to the worker (WebRequest::Get does this). Main thread.
  void Submit(std::shared_ptr<WebRequest> request);
  /// Completes the requests the worker has finished; in lockstep, first waits for every request submitted
  /// before this frame.
  void PollInput() override;
  /// In lockstep a request always completes in the frame after the one that submitted it, however long it
  /// takes, so a headless run with a fixed frame time plays out the same on a slow or busy machine.
  void SetLockstep(bool lockstep) { _lockstep = lockstep; }

private:
  using Finished = std::pair<std::shared_ptr<WebRequest>, WebRequest::Result>;

  void RunWorker();
  bool StartQueued();
  void Start(std::shared_ptr<WebRequest> request);
  void CollectFinished();
  void AbandonAll();
  void Hand(std::shared_ptr<WebRequest> request, WebRequest::Result result);
  std::vector<Finished> TakeFinished();

  std::mutex _mutex; // guards the four fields below, shared by both threads
  std::condition_variable _handedBack;
  std::vector<std::shared_ptr<WebRequest>> _queued;
  std::vector<Finished> _finished;
  size_t _outstanding = 0; ///< submitted and not yet completed on the main thread
  bool _stopping = false;
  bool _lockstep = false;

  void* _multi = nullptr;                                   // the curl multi handle; used by the worker only
  std::map<void*, std::unique_ptr<WebTransfer>> _transfers; // by curl handle; worker only
  std::thread _worker;
  WebRequestSystem* _previous = nullptr;
};

} // namespace vb
