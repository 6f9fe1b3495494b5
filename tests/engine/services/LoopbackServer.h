#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vb::test {

/// A small HTTP/1.1 server on 127.0.0.1 for tests: fixed answers by path, one thread per connection,
/// every connection closed after its answer. Unknown paths get 404.
class LoopbackServer {
public:
  /// The answer to one path.
  struct Answer {
    int status = 200;                       ///< the HTTP status
    std::string body{};                     ///< sent with its length
    std::string contentType = "text/plain"; ///< the Content-Type header
    std::string location{};                 ///< a Location header (redirects) when not empty
    double delaySeconds = 0;                ///< waits this long (or until the server stops) before answering
    size_t streamBytes = 0;                 ///< instead of `body`: this many bytes sent with no length, until the client leaves
  };

  /// Listens on a free port of 127.0.0.1.
  LoopbackServer();
  /// Stops listening, cuts slow answers short and joins every thread.
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  /// Answers GET `path` with `answer` from now on.
  void Serve(const std::string& path, Answer answer);
  /// "http://127.0.0.1:<port>" followed by `path`.
  std::string Url(std::string_view path) const;
  /// How many requests for `path` arrived.
  int hits(const std::string& path) const;
  /// True when listening worked.
  bool isListening() const { return _listener >= 0; }

private:
  void AcceptLoop();
  void Handle(int connection);
  Answer Find(const std::string& path);
  bool Pause(double seconds);

  int _listener = -1;
  int _port = 0;
  std::atomic<bool> _stopping{false};
  mutable std::mutex _mutex;
  std::condition_variable _stopped;
  std::map<std::string, Answer> _answers;
  std::map<std::string, int> _hits;
  std::vector<std::thread> _connections;
  std::thread _acceptor;
};

} // namespace vb::test
