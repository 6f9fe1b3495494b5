#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace vb::test {

/// A fresh folder under the system temp folder, removed with everything in it when the object goes.
class TempFolder {
public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vb-services-XXXXXX").string();
    if (mkdtemp(pattern.data())) _path = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  /// The folder; empty when it could not be made.
  const std::string& path() const { return _path; }
  /// A path inside the folder.
  std::string File(const std::string& name) const { return (std::filesystem::path(_path) / name).string(); }

private:
  std::string _path;
};

} // namespace vb::test
