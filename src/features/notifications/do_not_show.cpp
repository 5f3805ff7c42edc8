#include "features/notifications/do_not_show.h"

#include "comm/hub_session.h"
#include "core/ascii.h"
#include "core/setting_name.h"
#include "features/notifications/notifications.h"
#include "game/hub/hub_game.h"
#include "host/engine_handle.h"

namespace vendrel {
namespace {

/// Other modules read this setting too, so the name must stay.
constexpr char kChoicesSetting[] = "NotificationWindow::GetDoNotShowVar";

std::string RegistryKey(const std::string& group) {
  const auto key = [](const std::string& base) { return base + kDoNotShowSuffix; };
  if (group == kMobileGameNotification) return key("mobile_dialog");
  if (group == kTutorialNotification) return key("tutorial");
  return key(group.empty() ? "notification" : "notification_" + group);
}

/// A group may come from a movie, and it names a node of the host's; the empty group takes the module's own name.
bool IsStorableGroup(const CEngine& engine, const std::string& group, bool create) {
  if (group.empty()) return true;
  return create ? AdmitSettingName(group, "notification group", engine.owner()) : IsPlainName(group);
}

}  // namespace

IQMVar* GetDoNotShowVar(const IQMVar& record, CBaseHubGame& game, bool create) {
  // The record may be an entry of a list that a call nested in the host's next call changes, so all that is needed of
  // it is read first.
  const std::string option = VarToString(record.FindChild("donotshow_option"));
  const std::string group = VarToString(record.FindChild("donotshow_group"));
  const std::string type = VarToString(record.FindChild("type"));
  const std::string text = VarToString(record.FindChild("text"));
  const CEngine engine(game);
  if (!engine) return nullptr;

  if (option == "reg_global" || option == "reg_module") {
    if (!IsStorableGroup(engine, group, create)) return nullptr;
    CQMVar path = option == "reg_global" ? VarList() : VarList({game.GetSession().GetModuleCode()});
    path.Append(RegistryKey(group));
    return FollowVarPath(GetRegistryRoot(engine), create, path);
  }
  if (option == "global" || option == "module") {
    CQMVar path = option == "global" ? VarList({"global"}) : VarList({"modules", game.GetSession().GetModuleCode()});
    if (type.empty()) {
      path.Append("texts").Append(text);
    } else {
      if (!IsStorableGroup(engine, group, create)) return nullptr;
      path.Append("groups").Append(group);
    }
    return FollowVarPath(&engine->GetSetting(kChoicesSetting), create, path);
  }
  return nullptr;
}

bool IsDoNotShowStored(CBaseHubGame& game, const IQMVar& record) {
  const IQMVar* choice = GetDoNotShowVar(record, game, /*create=*/false);
  return choice && choice->GetInt() != 0;
}

IQMVar* GetRegistryRoot(const CEngine& engine) {
  return engine ? &engine->GetVar("ROOT", 0) : nullptr;
}

IQMVar* FollowVarPath(IQMVar* root, bool create, const IQMVar& path) {
  if (!root || path.GetChildCount() == 0) return nullptr;
  IQMVar* node = root;
  for (int i = 0; i < path.GetChildCount(); ++i) {
    const char* name = path.FindChildAt(i).GetString();
    if (!create && !node->HasChild(name)) return nullptr;
    node = &node->GetOrCreateChild(name);
  }
  return node;
}

}  // namespace vendrel
