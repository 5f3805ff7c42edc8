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
  // Kept in named strings because the c_str pointers below must stay valid through the calls to
  // both trackers.
  const std::string texts[] = {LoggableText(category), LoggableText(action), LoggableText(label)};
  CHubHandle* hub = GetHubServices();
  // Each tracker may be missing on its own, and the event goes to whichever exist. Without a hub
  // neither is called, but the client log below is still written.
  for (const auto get_tracker : {&CHubHandle::Tracker, &CHubHandle::SecondTracker}) {
    CHubTracker* tracker = hub ? (hub->*get_tracker)() : nullptr;
    if (tracker) tracker->TrackEvent(kind, texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), value);
  }

  const CEngine engine(*this);
  if (!engine || engine->GetLogLevel() < kLogLevelDetail) return;
  using Piece = CClientLog::Piece;
  const std::string shown_value = Int64ToString(value);
  // The fixed texts and the number carry the true flag, and the caller's texts do not. A new piece
  // has to keep to that split.
  CClientLog(engine.owner())
      .Write(kLogLevelDetail, {Piece{"TrackEvent: ", true}, Piece{category}, Piece{", ", true}, Piece{action},
                               Piece{", ", true}, Piece{label}, Piece{", ", true}, Piece{shown_value, true}});
}

void CBaseHubGame::SetupExternalLogging(const std::string& line, const std::string& detail) {
  CHubHandle* hub = GetHubServices();
  // Nothing is written unless the setting is exactly 1. WriteExternalLog itself does not check it,
  // so direct callers are not bound by it.
  if (!hub || CEngine(*this).GetSetting("enable_game_external_logging").GetInt() != 1) return;
  const std::string code = GetSession().GetModuleCode();
  // For code "abc" and line "start" the log line reads "(abc) start"; the code also travels
  // separately as "modulecode".
  WriteExternalLog(kExternalLogGame, "(" + code + ") " + line, detail, VarMap({{"modulecode", code}}));
}

void CBaseHubGame::WriteExternalLog(int kind, const std::string& line, const std::string& detail,
                                    const IQMVar& values) {
  CHubHandle* hub = GetHubServices();
  const CHubLock lock(hub);
  if (!hub) return;
  // The converted strings are temporaries that live until this call returns, and the lock is held
  // through it.
  hub->WriteExternalLog(kind, LoggableText(line).c_str(), LoggableText(detail).c_str(), values);
}

}  // namespace vendrel
