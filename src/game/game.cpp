#include "game/game.h"

#include <string_view>

#include "vendrel/graph_object.h"

namespace vendrel {

int CGame::OnObjectEvent(IGraphObject* source, Event event, const IQMVar& param) {
  if (closed_) return kHandled;
  const std::string_view name = source ? source->GetName() : "";
  if (name.empty()) return kHandled;
  if (event == Event::Create && name == "ROOT") return Start(source, param);
  if (event == Event::ModuleMessage && name == "ROOT") return OnModuleMessage(source, param);
  return kNotHandled;
}

int CGame::Start(IGraphObject*, const IQMVar&) {
  return 0;
}

int CGame::Close(const std::string&, const IQMVar&) {
  return 0;
}

int CGame::LeaveTo(const std::string& module, const IQMVar& data, const std::string& extra) {
  if (closed_) return 0;
  const bool replaces_this_module = extra.empty();
  if (replaces_this_module && Close(module, data) != 0) return 0;
  // Close runs handlers, and one of them may have left already.
  IEngine* host = engine();
  // Closed before the host hears of it, so that what the host calls in from inside the leave reaches nothing.
  if (replaces_this_module) closed_ = true;
  if (host) host->LeaveModule(module.c_str(), data, extra.c_str());
  return 0;
}

int CGame::OnModuleMessage(IGraphObject*, const IQMVar& message) {
  return LeaveTo(VarToString(message.FindChild("module")), message.FindChild("data"), "");
}

}  // namespace vendrel
