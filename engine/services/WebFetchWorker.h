#pragma once

#include "engine/services/WebRequest.h"

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

namespace vb {

/// The browser's side of web requests: each goes to the browser's fetch, whose answer arrives between
/// frames on the one thread there is; files of the game's own folders are read at once. Offers what
/// the desktop's worker thread offers, so the request system is the same on both.
class WebFetchWorker : public std::enable_shared_from_this<WebFetchWorker> {
public:
  /// A request that finished, with what it found.
  using Finished = std::pair<std::shared_ptr<WebRequest>, WebRequest::Result>;

  /// A worker; never null in a browser.
  static std::shared_ptr<WebFetchWorker> Start();

  /// Starts a request.
  void Submit(std::shared_ptr<WebRequest> request);
  /// The requests finished since the last call.
  std::vector<Finished> TakeFinished();
  /// True when every submitted request has finished: answers arrive only between frames, so there is
  /// nothing to wait for within one.
  bool WaitForAll(std::chrono::milliseconds limit) const;
  /// Forgets the requests still running: their answers, when they come, are dropped. Always true.
  bool Stop(std::chrono::milliseconds limit);

  /// Files an answer the browser gave (or a file read) as finished, unless the worker has stopped.
  void Hand(std::shared_ptr<WebRequest> request, WebRequest::Result result);

private:
  std::vector<Finished> _finished;
  size_t _outstanding = 0; ///< submitted and not yet taken back
  bool _stopped = false;
};

} // namespace vb
