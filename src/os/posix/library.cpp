#include "os/library.h"

#include <dlfcn.h>

#include "os/file.h"

namespace vendrel::os {

// Given an empty path, the loader would hand out the host program itself.
Library::Library(const std::string& path)
    : handle_(path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}

void Library::Unload::operator()(void* handle) const {
  dlclose(handle);
}

Library::AnyFunction Library::FindExport(const char* name) const {
  return reinterpret_cast<AnyFunction>(dlsym(handle_.get(), name));
}

// The loader finds a module from any address inside it, so there is nothing to record.
void SetModuleHandle(void* /*handle*/) {}

std::string ModuleDirectory() {
  Dl_info module{};
  if (dladdr(reinterpret_cast<void*>(&ModuleDirectory), &module) == 0 || module.dli_fname == nullptr) return {};
  const std::string file = FullPath(module.dli_fname);
  return file.substr(0, file.rfind('/') + 1);
}

}  // namespace vendrel::os
