#pragma once

#include <cstdio>
#include <memory>
#include <string>

// Paths are UTF-8 on every system.

namespace vendrel::os {

struct CloseStream {
  void operator()(std::FILE* stream) const { std::fclose(stream); }
};

using Stream = std::unique_ptr<std::FILE, CloseStream>;

/// Opens a file with an `fopen` mode. Other processes may read and write it meanwhile. Null on failure, and for a
/// folder.
Stream OpenFile(const std::string& path, const std::string& mode);

/// The path made absolute from the working folder, with "." and ".." resolved. The file need not exist. Empty on
/// failure.
std::string FullPath(const std::string& path);

}  // namespace vendrel::os
