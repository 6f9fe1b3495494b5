#include "tests/engine/services/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace vb::test {
namespace {

constexpr size_t MAX_REQUEST_BYTES = 16 * 1024;

bool SendAll(int connection, std::string_view data) {
  while (!data.empty()) {
    const ssize_t sent = send(connection, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    data.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

// The path of the request line "GET /path HTTP/1.1", read up to the blank line that ends the head.
std::string ReadPath(int connection) {
  std::string head;
  char buffer[1024];
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < MAX_REQUEST_BYTES) {
    pollfd waiting{connection, POLLIN, 0};
    if (poll(&waiting, 1, 2000) <= 0) break;
    const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    head.append(buffer, static_cast<size_t>(got));
  }
  const size_t start = head.find(' ');
  const size_t end = head.find(' ', start + 1);
  if (start == std::string::npos || end == std::string::npos) return "";
  return head.substr(start + 1, end - start - 1);
}

std::string StatusLine(int status) { return "HTTP/1.1 " + std::to_string(status) + (status < 400 ? " OK" : " Error") + "\r\n"; }

} // namespace

LoopbackServer::LoopbackServer() {
  _listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (_listener < 0 || bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(_listener, 16) != 0 || getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (_listener >= 0) close(_listener);
    _listener = -1;
    return;
  }
  _port = ntohs(address.sin_port);
  _acceptor = std::thread([this] { AcceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _stopped.notify_all();
  if (_acceptor.joinable()) _acceptor.join();
  for (std::thread& connection : _connections) connection.join();
  if (_listener >= 0) close(_listener);
}

void LoopbackServer::Serve(const std::string& path, Answer answer) {
  std::lock_guard lock(_mutex);
  _answers[path] = std::move(answer);
}

std::string LoopbackServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

int LoopbackServer::hits(const std::string& path) const {
  std::lock_guard lock(_mutex);
  auto found = _hits.find(path);
  return found == _hits.end() ? 0 : found->second;
}

void LoopbackServer::AcceptLoop() {
  while (!_stopping) {
    pollfd waiting{_listener, POLLIN, 0};
    if (poll(&waiting, 1, 50) <= 0) continue;
    const int connection = accept(_listener, nullptr, nullptr);
    if (connection < 0) continue;
    std::lock_guard lock(_mutex);
    _connections.emplace_back([this, connection] { Handle(connection); });
  }
}

LoopbackServer::Answer LoopbackServer::Find(const std::string& path) {
  std::lock_guard lock(_mutex);
  ++_hits[path];
  auto found = _answers.find(path);
  if (found != _answers.end()) return found->second;
  return Answer{.status = 404, .body = "not found"};
}

// Waits `seconds` unless the server stops first; false when it stopped.
bool LoopbackServer::Pause(double seconds) {
  std::unique_lock lock(_mutex);
  return !_stopped.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return _stopping.load(); });
}

void LoopbackServer::Handle(int connection) {
  const Answer answer = Find(ReadPath(connection));
  if (answer.delaySeconds <= 0 || Pause(answer.delaySeconds)) {
    std::string head = StatusLine(answer.status) + "Content-Type: " + answer.contentType + "\r\nConnection: close\r\n";
    if (!answer.location.empty()) head += "Location: " + answer.location + "\r\n";
    if (answer.streamBytes == 0) {
      SendAll(connection, head + "Content-Length: " + std::to_string(answer.body.size()) + "\r\n\r\n" + answer.body);
    } else if (SendAll(connection, head + "\r\n")) {
      const std::string chunk(64 * 1024, 'x');
      for (size_t sent = 0; sent < answer.streamBytes && !_stopping; sent += chunk.size())
        if (!SendAll(connection, std::string_view(chunk).substr(0, std::min(chunk.size(), answer.streamBytes - sent)))) break;
    }
  }
  shutdown(connection, SHUT_RDWR);
  close(connection);
}

} // namespace vb::test
