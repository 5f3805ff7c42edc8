// The reports to the hub's trackers and to its external log.

#include "comm/hub.h"
#include "comm/hub_session.h"
#include "core/client_log.h"
#include "game/hub/hub_game.h"
#include "host/engine_handle.h"
#include "vendrel/hub_objects.h"

namespace vendrel {

void CBaseHubGame::TrackEvent(int kind, const std::string& category, const std::string& action,
                              const std::string& label, std::int64_t value) {
  IHubServices* hub = GetHubServices();
  for (const auto get_tracker : {&IHubServices::GetTracker, &IHubServices::GetSecondTracker}) {
    IEventTracker* tracker = hub ? (hub->*get_tracker)() : nullptr;
    if (tracker) tracker->TrackEvent(kind, category.c_str(), action.c_str(), label.c_str(), value);
  }

  const CEngine engine(*this);
  if (!engine || engine->GetLogLevel() < kLogLevelDetail) return;
  const std::string line = "TrackEvent: " + category + ", " + action + ", " + label + ", " + Int64ToString(value);
  engine->WriteLog(kLogLevelDetail, line.c_str());
}

void CBaseHubGame::SetupExternalLogging(const std::string& line, const std::string& detail) {
  IHubServices* hub = GetHubServices();
  if (!hub || CEngine(*this).GetSetting("enable_game_external_logging").GetInt() != 1) return;
  const CHubLock lock(hub);
  const std::string code = GetSession().GetModuleCode();
  const std::string entry = "(" + code + ") " + line;
  hub->WriteExternalLog(kExternalLogGame, entry.c_str(), detail.c_str(), VarMap({{"modulecode", code}}));
}

}  // namespace vendrel
