#pragma once

#include "engine/core/Sequence.h"
#include "engine/render/DrawList2D.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

/// Limits of one web request.
struct WebRequestOptions {
  double timeoutSeconds = 60;  ///< the whole transfer, connecting included; 0 or less: no limit
  size_t maxBytes = 16u << 20; ///< a longer body ends the request with an error
  int maxPictureSide = 4096;   ///< picture requests: a wider or taller picture is refused before decoding
};

/// One GET of an http:// or https:// address, a file:// address or a plain file path (no other protocol,
/// also not through redirects). It runs on the web worker of the running WebRequestSystem and completes on
/// the main thread, in the input phase of a frame. Hold the shared pointer while waiting; the results are
/// read on the main thread once isDone().
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
  /// What the worker found; handed to the main thread when the transfer ends.
  struct Result {
    std::vector<uint8_t> body{};          ///< what arrived, also for an error answer
    std::string error{};                  ///< empty on success
    long responseCode = 0;                ///< HTTP status; 0 for files or without an answer
    std::shared_ptr<Texture2D> texture{}; ///< the decoded picture of a picture request
  };

  /// Starts a request for the body as bytes or text. Without a running WebRequestSystem it fails at once.
  static std::shared_ptr<WebRequest> Get(std::string address, WebRequestOptions options = {});
  /// Starts a request whose PNG or JPEG body is decoded into texture() (on the worker).
  static std::shared_ptr<WebRequest> GetPicture(std::string address, WebRequestOptions options = {});

  /// The address as given.
  const std::string& address() const { return _address; }
  /// The address as handed to the transfer: plain paths become file:// addresses.
  const std::string& url() const { return _url; }
  /// The limits it was started with.
  const WebRequestOptions& options() const { return _options; }
  /// True when the body is to be decoded as a picture.
  bool wantsPicture() const { return _wantsPicture; }

  /// True once the request has ended, well or not.
  bool isDone() const { return _done; }
  /// Empty while running and on success; else why it failed (including an HTTP status of 400 or more).
  const std::string& error() const { return _result.error; }
  /// The HTTP status of the answer; 0 for files and when no answer came.
  long responseCode() const { return _result.responseCode; }
  /// The body received (also the body of an error answer).
  const std::vector<uint8_t>& bytes() const { return _result.body; }
  /// The body as text (UTF-8 as received); valid while this request lives.
  std::string_view text() const;
  /// The decoded picture of a successful picture request, else null.
  const std::shared_ptr<Texture2D>& texture() const { return _result.texture; }

  /// Awaitable for sequences: `co_await request->Wait();` resumes in the frame it completed.
  WaitUntil Wait();
  /// Calls `callback` on the main thread when the request completes (at once if it already has).
  void OnDone(std::function<void(WebRequest&)> callback);
  /// Stops the transfer: the request completes now with the error "aborted" and its callback is dropped.
  void Abort();
  /// True once Abort() was called; the worker polls it (any thread).
  bool isAborted() const { return _aborted.load(); }

  /// Made only by Get and GetPicture.
  struct Token {
  private:
    friend class WebRequest;
    Token() = default;
  };
  /// Used by make_shared inside Get and GetPicture only: nobody else can make the token.
  WebRequest(Token, std::string address, WebRequestOptions options, bool wantsPicture);

private:
  friend class WebRequestSystem;

  static std::shared_ptr<WebRequest> Start(std::string address, WebRequestOptions options, bool wantsPicture);
  static std::string ToUrl(std::string_view address);
  // Ends the request with `result` and runs its callback if `notify`; later calls do nothing. Main thread.
  void Complete(Result result, bool notify);

  const std::string _address;
  const std::string _url;
  const WebRequestOptions _options;
  const bool _wantsPicture;
  std::atomic<bool> _aborted{false};
  bool _done = false;
  Result _result;
  std::function<void(WebRequest&)> _callback;
};

} // namespace vb
