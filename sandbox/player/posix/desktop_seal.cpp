#include "sandbox/player/desktop_seal.h"

#include <cstdlib>

namespace vendrel::sandbox {

// The desktop's opener is a program on the search path, and nothing can lie under /dev/null.
DesktopSeal::DesktopSeal(const std::string&) {
  if (const char* path = std::getenv("PATH")) search_path_ = path;
  setenv("PATH", "/dev/null", 1);
}

DesktopSeal::~DesktopSeal() {
  if (search_path_) {
    setenv("PATH", search_path_->c_str(), 1);
  } else {
    unsetenv("PATH");
  }
}

}  // namespace vendrel::sandbox
