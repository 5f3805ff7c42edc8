#pragma once

#include <memory>
#include <string>

namespace vendrel::os {

/// A dynamic library, unloaded when the object is destroyed or assigned to. Move-only.
class Library {
 public:
  /// Holds nothing.
  Library() = default;

  /// Loads the library at a UTF-8 path; holds nothing when that fails or the path is empty.
  explicit Library(const std::string& path);

  bool IsLoaded() const { return handle_ != nullptr; }

  /// The exported function of that name, valid while the library is loaded; null when there is none.
  ///
  ///     auto* services = library.Find<IHubServices*()>("HubServices");
  template <typename Signature>
  Signature* Find(const char* name) const {
    return IsLoaded() ? reinterpret_cast<Signature*>(FindExport(name)) : nullptr;
  }

 private:
  using AnyFunction = void (*)();

  struct Unload {
    void operator()(void* handle) const;
  };

  AnyFunction FindExport(const char* name) const;

  std::unique_ptr<void, Unload> handle_;
};

/// Records the module's own handle. For `DllMain`, on process attach; other systems need no such call.
void SetModuleHandle(void* handle);

/// The UTF-8 path of the folder that holds the module's file, with its closing separator; empty when it is unknown.
/// On Windows it is the folder of the process's program until a handle has been recorded.
std::string ModuleDirectory();

}  // namespace vendrel::os
