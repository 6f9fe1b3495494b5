#pragma once

#include <cstdint>
#include <future>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The folder that keeps downloaded house-ad pictures between runs. File names come from web addresses
/// the list names, so only plain names are used: nothing is written or deleted outside the folder, and
/// never through a symbolic link.
class HouseAdCache {
public:
  /// The longest name kept, in bytes.
  static constexpr size_t MAX_NAME_BYTES = 255;

  /// The cache in `folder` (not created yet).
  explicit HouseAdCache(std::string folder) : _folder(std::move(folder)) {}
  /// Waits for the background writes still running.
  ~HouseAdCache() = default;
  HouseAdCache(const HouseAdCache&) = delete;
  HouseAdCache& operator=(const HouseAdCache&) = delete;

  /// The file name of a picture address: its last path segment, percent-decoded; none when that is
  /// empty, "." or "..", longer than MAX_NAME_BYTES, or holds anything but letters, digits, ".", "_", "-".
  static std::optional<std::string> FileNameOf(std::string_view address);

  /// Creates the folder if needed; false (with a log line) when it cannot be used, or is a link.
  bool Prepare();
  /// The folder.
  const std::string& folder() const { return _folder; }
  /// The path of a cached file.
  std::string PathOf(std::string_view name) const;
  /// True when a plain file (not a link) of that name is cached.
  bool Has(std::string_view name) const;
  /// Stores bytes under a name, replacing what was there (a link is replaced, not followed); false on failure.
  bool Write(std::string_view name, std::span<const uint8_t> bytes) const;
  /// Write() on a worker thread, so no frame waits for the disk; a failure is logged.
  void WriteInBackground(std::string name, std::vector<uint8_t> bytes);
  /// True while a background write of `name` is running; with an empty name, while any is.
  bool IsWriting(std::string_view name = {}) const;
  /// Deletes every file and link of the folder whose name is not in `keep` (sub-folders stay); returns how many.
  int RemoveAllBut(const std::set<std::string>& keep) const;

private:
  std::string _folder;
  std::vector<std::pair<std::string, std::future<bool>>> _writes; ///< by file name; the futures wait when destroyed
};
