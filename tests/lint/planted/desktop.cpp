// Ways of reaching the user's desktop for the host-reach check. A line that the check must refuse ends with "refused:"
// and what it is refused as; every other line must pass. Only the module's own outlets, which open and show nothing
// once the module has left, may call the system's.

#include "core/desktop.h"
#include "core/engine_source.h"
#include "os/shell.h"

namespace vendrel::planted {

bool OpenDirectly(const os::ShellRequest& request) {
  return os::ShellOpen(request);  // refused: reaches the desktop
}

void ShowDirectly() {
  os::ShowErrorBox("text", "caption");  // refused: reaches the desktop
}

extern bool (*const kept_opener)(const os::ShellRequest&);
bool (*const kept_opener)(const os::ShellRequest&) = &os::ShellOpen;  // refused: reaches the desktop

bool OpenThroughAUsing(const os::ShellRequest& request) {
  using os::ShellOpen;
  return ShellOpen(request);  // refused: reaches the desktop
}

// What passes: the module's own outlets, and a function of another name space that only shares the name.
bool ShellOpen(int) {
  return false;
}

bool OpenAsTheModule(IEngineSource& module, const os::ShellRequest& request) {
  ShowSystemErrorBox(module, "text", "caption");
  return OpenWithSystem(module, request) || ShellOpen(1);
}

}  // namespace vendrel::planted
