#pragma once

#include <string>

#include "os/library.h"

namespace vendrel {

/// Base of the objects that hold a loaded library. The library is freed after the derived object has been destroyed.
class CQMDll {
 public:
  CQMDll(const CQMDll&) = delete;
  CQMDll& operator=(const CQMDll&) = delete;
  virtual ~CQMDll() = default;

  bool IsLoaded() const { return library_.IsLoaded(); }

 protected:
  /// Loads the library at a UTF-8 path; holds none when that fails.
  explicit CQMDll(const std::string& path) : library_(path) {}

  const os::Library& library() const { return library_; }

 private:
  os::Library library_;
};

}  // namespace vendrel
