#include "os/file.h"

#include <sys/stat.h>

#include <filesystem>

namespace vendrel::os {

Stream OpenFile(const std::string& path, const std::string& mode) {
  // "e" keeps the file out of the programs that the host starts.
  Stream stream(std::fopen(path.c_str(), (mode + 'e').c_str()));
  struct stat status {};
  if (!stream || fstat(fileno(stream.get()), &status) != 0 || S_ISDIR(status.st_mode)) return nullptr;
  return stream;
}

std::string FullPath(const std::string& path) {
  std::error_code error;
  return std::filesystem::absolute(path, error).lexically_normal().string();
}

}  // namespace vendrel::os
