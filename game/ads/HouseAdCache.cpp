#include "game/ads/HouseAdCache.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

constexpr const char* TAG = "HouseAds";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decoding; none for a broken escape.
std::optional<std::string> PercentDecoded(std::string_view text) {
  std::string decoded;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return decoded;
}

bool IsPlainNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

} // namespace

std::optional<std::string> HouseAdCache::FileNameOf(std::string_view address) {
  // The path ends where the query or the fragment begins.
  address = address.substr(0, address.find_first_of("?#"));
  const std::string_view segment = address.substr(address.rfind('/') + 1);
  std::optional<std::string> name = PercentDecoded(segment);
  if (!name || name->empty() || *name == "." || *name == ".." || name->size() > MAX_NAME_BYTES) return std::nullopt;
  for (char c : *name)
    if (!IsPlainNameChar(c)) return std::nullopt;
  return name;
}

bool HouseAdCache::Prepare() {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(_folder, error);
  if (fs::is_symlink(status)) {
    vb::Log::Warning(TAG, "the picture cache " + _folder + " is a link; pictures are not cached");
    return false;
  }
  if (!fs::exists(status)) fs::create_directories(_folder, error);
  if (!fs::is_directory(fs::symlink_status(_folder, error))) {
    vb::Log::Warning(TAG, "the picture cache " + _folder + " is not a usable folder" + (error ? ": " + error.message() : ""));
    return false;
  }
  return true;
}

std::string HouseAdCache::PathOf(std::string_view name) const { return (fs::path(_folder) / std::string(name)).string(); }

bool HouseAdCache::Has(std::string_view name) const {
  std::error_code error;
  return fs::is_regular_file(fs::symlink_status(PathOf(name), error));
}

bool HouseAdCache::Write(std::string_view name, std::span<const uint8_t> bytes) const {
  // Written beside the target and renamed over it: a rename replaces a link at the target instead of
  // following it, and a reader never sees half a picture.
  const std::string target = PathOf(name);
  // "~" never appears in a cached name, so the partial file cannot shadow a picture, and its name stays
  // short whatever the picture's length; a leftover one is cleared with the unused files.
  const std::string partial = PathOf("~" + std::to_string(std::hash<std::string_view>{}(name)) + ".partial");
  std::error_code error;
  fs::remove(partial, error);
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      vb::Log::Warning(TAG, "cannot write the cached picture " + target);
      fs::remove(partial, error);
      return false;
    }
  }
  fs::rename(partial, target, error);
  if (error) {
    vb::Log::Warning(TAG, "cannot store the cached picture " + target + ": " + error.message());
    fs::remove(partial, error);
    return false;
  }
  return true;
}

void HouseAdCache::WriteInBackground(std::string name, std::vector<uint8_t> bytes) {
  // Where no thread can start (the browser build), the write runs here and now instead.
  std::future<bool> written = std::async(std::launch::async | std::launch::deferred,
                                         [this, name, bytes = std::move(bytes)] { return Write(name, bytes); });
  if (written.wait_for(std::chrono::seconds(0)) == std::future_status::deferred) written.wait();
  _writes.emplace_back(std::move(name), std::move(written));
}

bool HouseAdCache::IsWriting(std::string_view name) const {
  return std::any_of(_writes.begin(), _writes.end(), [name](const auto& write) {
    return (name.empty() || write.first == name) && write.second.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
  });
}

int HouseAdCache::RemoveAllBut(const std::set<std::string>& keep) const {
  std::error_code error;
  int removed = 0;
  for (fs::directory_iterator entry(_folder, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    std::error_code statusError;
    if (keep.contains(name) || fs::is_directory(entry->symlink_status(statusError))) continue;
    // remove() takes a link away, never what it points at.
    std::error_code removeError;
    if (fs::remove(entry->path(), removeError)) {
      ++removed;
      vb::Log::Info(TAG, "removed the unused cached picture " + name);
    }
  }
  return removed;
}
