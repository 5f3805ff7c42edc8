#pragma once

#include <string>

#include "os/shell.h"

// The module's outlets to the user's desktop. What the module opens or shows there is its own doing, as a host call is,
// so it stops where the host calls stop: once the module has left the host, nothing more is opened or shown, also
// from a handler that was already running then. Only these reach the operating system's desktop.

namespace vendrel {

class IEngineSource;

/// Hands the request to the system (os::ShellOpen) unless the module has left. False when nothing could be started,
/// and when the module has left. Host thread only.
bool OpenWithSystem(IEngineSource& module, const os::ShellRequest& request);

/// Shows the system's error box (os::ShowErrorBox) unless the module has left. Host thread only.
void ShowSystemErrorBox(IEngineSource& module, const std::string& text, const std::string& caption);

}  // namespace vendrel
