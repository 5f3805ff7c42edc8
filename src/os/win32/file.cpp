#include "os/file.h"

#include <share.h>
#include <windows.h>

#include "os/win32/wide.h"

namespace vendrel::os {

Stream OpenFile(const std::string& path, const std::string& mode) {
  return Stream(_wfsopen(ToWide(path).c_str(), ToWide(mode).c_str(), _SH_DENYNO));
}

std::string FullPath(const std::string& path) {
  const std::wstring wide = ToWide(path);
  const DWORD capacity = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  std::wstring full(capacity, L'\0');
  const DWORD length = GetFullPathNameW(wide.c_str(), capacity, full.data(), nullptr);
  return length < capacity ? FromWide(full.substr(0, length)) : std::string();
}

}  // namespace vendrel::os
