#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace vendrel {

/// A new, empty folder that is removed with its content.
class TempFolder {
 public:
  TempFolder() {
    do {
      path_ = std::filesystem::temp_directory_path() / ("vendrel-" + std::to_string(std::random_device()()));
    } while (!std::filesystem::create_directory(path_));
  }

  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  /// The UTF-8 path of the folder.
  std::string Path() const {
    const std::u8string text = path_.u8string();
    return {text.begin(), text.end()};
  }

  /// The UTF-8 path of an entry of the folder.
  std::string Path(const std::string& name) const { return Path() + '/' + name; }

 private:
  std::filesystem::path path_;
};

}  // namespace vendrel
