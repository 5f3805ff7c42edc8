#pragma once

#include <string>

#include "os/library.h"
#include "sandbox/hub/library/connector.h"

namespace vendrel::sandbox {

class Hub;

/// While it lives, whoever loads the library at Path() and calls its "HubServices" gets this very hub. Each such call
/// is counted under that name. Only one may exist at a time, and it must outlive the module.
class HubLibrary final : private HubConnector {
 public:
  /// Throws Error when the library does not load.
  explicit HubLibrary(Hub& hub);
  /// Breaks a rule when the module has not unloaded the library.
  ~HubLibrary();
  HubLibrary(const HubLibrary&) = delete;
  HubLibrary& operator=(const HubLibrary&) = delete;

  /// The library's file: what the option "hubmodule" is to resolve to.
  static std::string Path();

 private:
  IHubServices* Connect() override;

  Hub& hub_;
  os::Library library_;
};

}  // namespace vendrel::sandbox
