#include "engine/core/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vb {
namespace {

// Closes the descriptor when the read ends, however it ends.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

} // namespace

std::optional<std::string> RegularFile::Read(const std::string& path, size_t maxBytes, std::string& problem) {
  // Non-blocking, so opening a FIFO without a writer returns at once and fstat can refuse it.
  const Descriptor file{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  struct stat info {};
  if (file.fd < 0 || fstat(file.fd, &info) != 0) {
    problem = "cannot open " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    problem = path + " is not a regular file";
    return std::nullopt;
  }
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    problem = path + " is larger than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  }
  std::string bytes(static_cast<size_t>(info.st_size), '\0');
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = read(file.fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem = "cannot read " + path + ": " + std::strerror(errno);
      return std::nullopt;
    }
    if (n == 0) break; // the file shrank while it was read
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

} // namespace vb
