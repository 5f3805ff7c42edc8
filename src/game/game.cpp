/*
 * Supplies the default end of event handling, in which the root's create event starts the game and
 * its module message leads to LeaveTo. When this module is to be replaced, Close is asked first
 * and can prevent it.
 */
#include "game/game.h"

#include <string_view>

#include "host/object_tree.h"

namespace vendrel {

int CGame::OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  const std::string_view name = NameOf(host_engine_, source);
  if (name.empty()) return kHandled;
  if (event == Event::Create && name == "ROOT") return Start(source, param);
  if (event == Event::ModuleMessage && name == "ROOT") return OnModuleMessage(source, param);
  return kNotHandled;
}

int CGame::Start(const IGraphObject*, const IQMVar&) {
  return 0;
}

int CGame::Close(const std::string&, const IQMVar&) {
  return 0;
}

int CGame::LeaveTo(const std::string& module, const IQMVar& data, const std::string& extra) {
  const bool replaces_this_module = extra.empty();
  // A nonzero answer from Close keeps the module here. With a nonempty `extra` Close is not asked
  // at all.
  if (replaces_this_module && Close(module, data) != 0) return 0;
  // Close runs handlers, and one of them may have left already; then this does nothing.
  host_engine_.LeaveModule(module.c_str(), data, extra.c_str(), replaces_this_module);
  return 0;
}

int CGame::OnModuleMessage(const IGraphObject*, const IQMVar& message) {
  return LeaveTo(VarToString(message.FindChild("module")), message.FindChild("data"), "");
}

}  // namespace vendrel
