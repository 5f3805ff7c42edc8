#pragma once

#include <optional>
#include <string>

namespace vendrel::sandbox {

/// While it lives, a loaded library can neither open anything through the shell nor wait in a native message box: the
/// first fails and the second is a line on standard error. The library has its own copy of the operating-system layer,
/// which this process's replacements do not reach, so the seal works one level below.
class DesktopSeal {
 public:
  explicit DesktopSeal(const std::string& library_path);
  DesktopSeal(const DesktopSeal&) = delete;
  DesktopSeal& operator=(const DesktopSeal&) = delete;
  ~DesktopSeal();

 private:
  std::optional<std::string> search_path_;  // To restore, on systems that find the opener by it.
};

}  // namespace vendrel::sandbox
