#pragma once

#include <optional>
#include <string>

#include "os/screen.h"
#include "os/shell.h"

// Private to this layer: what each system supplies behind the services that can be replaced.

namespace vendrel::os::native {

bool ShellOpen(const ShellRequest& request);
void ShowErrorBox(const std::string& text, const std::string& caption);
std::optional<ScreenSize> GetScreenSize();

}  // namespace vendrel::os::native
