/*
 * Gates two desktop calls on the module's presence, asking HasLeft at each call before the system
 * is reached.
 */
#include "core/desktop.h"

#include "core/engine_source.h"

namespace vendrel {

bool OpenWithSystem(IEngineSource& module, const os::ShellRequest& request) {
  return !module.HasLeft() && os::ShellOpen(request);
}

void ShowSystemErrorBox(IEngineSource& module, const std::string& text, const std::string& caption) {
  if (!module.HasLeft()) os::ShowErrorBox(text, caption);
}

}  // namespace vendrel
