#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace vb {

/// Whole-file reads of regular files only: a FIFO, device or folder given as a path is refused at once
/// instead of blocking the reading thread.
class RegularFile {
public:
  /// The file's bytes; nothing, with `problem` saying why, when it is missing, not a regular file,
  /// larger than `maxBytes` or unreadable.
  static std::optional<std::string> Read(const std::string& path, size_t maxBytes, std::string& problem);
};

} // namespace vb
