#include "os/library.h"

#include <windows.h>

#include "os/win32/wide.h"

namespace vendrel::os {
namespace {

constexpr DWORD kLongestPath = 32768;

HMODULE module_handle = nullptr;

}  // namespace

Library::Library(const std::string& path) : handle_(path.empty() ? nullptr : LoadLibraryW(ToWide(path).c_str())) {}

void Library::Unload::operator()(void* handle) const {
  FreeLibrary(static_cast<HMODULE>(handle));
}

Library::AnyFunction Library::FindExport(const char* name) const {
  return reinterpret_cast<AnyFunction>(GetProcAddress(static_cast<HMODULE>(handle_.get()), name));
}

void SetModuleHandle(void* handle) {
  module_handle = static_cast<HMODULE>(handle);
}

std::string ModuleDirectory() {
  std::wstring file(kLongestPath, L'\0');
  file.resize(GetModuleFileNameW(module_handle, file.data(), kLongestPath));
  return FromWide(file.substr(0, file.rfind(L'\\') + 1));
}

}  // namespace vendrel::os
