#pragma once

#include "engine/services/WebRequest.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace vb {

class WebTransfer;

/// The web worker thread and what it shares with the main thread: it drives every transfer through
/// libcurl and hands finished ones back. Its thread holds it too, so a worker stuck in a blocking call
/// can be left behind without anyone touching freed state.
class WebWorker : public std::enable_shared_from_this<WebWorker> {
public:
  /// A request the worker finished, with what it found.
  using Finished = std::pair<std::shared_ptr<WebRequest>, WebRequest::Result>;

  /// Starts a worker; null (with an error line) when curl cannot start.
  static std::shared_ptr<WebWorker> Start();
  /// Made only by Start.
  struct Token {
  private:
    friend class WebWorker;
    Token() = default;
  };
  /// Used by make_shared inside Start only: nobody else can make the token.
  WebWorker(Token, void* multi);
  ~WebWorker();
  WebWorker(const WebWorker&) = delete;
  WebWorker& operator=(const WebWorker&) = delete;

  /// Hands a new request to the worker. Main thread.
  void Submit(std::shared_ptr<WebRequest> request);
  /// The requests finished since the last call. Main thread.
  std::vector<Finished> TakeFinished();
  /// Waits until every submitted request is finished, at most `limit`; false when the limit passed first.
  bool WaitForAll(std::chrono::milliseconds limit);
  /// Asks the thread to stop and waits for it at most `limit`; when it has not ended by then (a transfer
  /// blocked in the system), it is left to end alone, and false is returned. Main thread, once.
  bool Stop(std::chrono::milliseconds limit);

private:
  void Run();
  bool StartQueued();
  void AddTransfer(std::shared_ptr<WebRequest> request);
  void CollectFinished();
  void AbandonAll();
  void Hand(std::shared_ptr<WebRequest> request, WebRequest::Result result);

  std::mutex _mutex; // guards the fields below it, shared by both threads
  std::condition_variable _changed;
  std::vector<std::shared_ptr<WebRequest>> _queued;
  std::vector<Finished> _finished;
  size_t _outstanding = 0; ///< submitted and not yet taken back by the main thread
  bool _stopping = false;
  bool _ended = false;

  void* const _multi;                                       // the curl multi handle
  std::map<void*, std::unique_ptr<WebTransfer>> _transfers; // by curl handle; worker only
  std::thread _thread;
};

} // namespace vb
