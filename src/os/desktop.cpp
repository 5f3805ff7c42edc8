#include "os/native.h"
#include "os/screen.h"
#include "os/shell.h"

namespace vendrel::os {

bool ShellOpen(const ShellRequest& request) {
  if (const auto* replacement = ScopedShellOpen::Active()) return (*replacement)(request);
  return !request.file.empty() && native::ShellOpen(request);
}

void ShowErrorBox(const std::string& text, const std::string& caption) {
  if (const auto* replacement = ScopedErrorBox::Active()) return (*replacement)(text, caption);
  native::ShowErrorBox(text, caption);
}

std::optional<ScreenSize> GetScreenSize() {
  if (const auto* replacement = ScopedScreenSize::Active()) return (*replacement)();
  return native::GetScreenSize();
}

}  // namespace vendrel::os
