/*
 * Answers the module's hub calls from data members held in memory. A call passes the gate `calls`
 * first; one with an effect goes through Effect, which also records it, and only then is data read
 * or changed. BeginModule and EndModule bracket the life of a module: the first opens the gate and
 * forgets what belonged to the last one, the second reports what was left open and then marks the
 * gate as released.
 */
#include "sandbox/hub/hub.h"

#include <utility>

namespace vendrel::sandbox {

Hub::Hub(Transcript& transcript)
    : calls(transcript),
      poller(calls),
      promotions(calls,
                 [this](const char* session_id, const char* flag) {
                   // The session is looked up at each call, so a flag for one that has been closed
                   // is dropped.
                   if (HubSession* session = LookUpSession(session_id)) session->flags.insert(flag);
                 }),
      lobby(calls),
      tracker_(calls, "tracker"),
      second_tracker_(calls, "tracker2"),
      observer_(calls, "observer"),
      reporter_(calls, "reporter") {}

void Hub::BeginModule() {
  calls.SetReleased(false);
  own_balance_key_.reset();
  // An id whose session still exists is kept, as a test may have prepared it. One whose session is
  // gone is cleared, so that the next session opened can become the own one.
  if (own_session_id && !LookUpSession(own_session_id->c_str())) own_session_id.reset();
}

void Hub::EndModule() {
  calls.CheckBalanced();
  poller.CheckBalanced();
  lobby.CheckBalanced();
  // The exchange empties the member, so the next module starts without open queries and none is
  // reported twice.
  for (const auto& [id, query] : std::exchange(url_queries_, {})) {
    calls.transcript().Fail("the query for the URL pack " + Quote(query.name) + " was not released");
  }
  calls.SetReleased(true);
}

void Hub::Lock() {
  calls.Lock();
  // A depth of 1 means that this call took the outermost hub lock. Lobby then hub breaks the rule;
  // hub, lobby, hub reaches depth 2 and does not, as the hub was already held.
  if (lobby.locked() && calls.lock_depth() == 1) {
    calls.transcript().Fail("the hub was locked after the lobby database, which can deadlock");
  }
}

void Hub::Unlock() {
  calls.Unlock();
}

// The pointer handed out leads into the map's own string, so it holds only until that entry is
// changed or erased. For an unknown key `value` is left as it was.
int Hub::HandOut(const std::map<std::string, std::string>& texts, const char* key, const char** value) {
  const std::string* text = FindEntry(texts, key);
  if (text) *value = text->c_str();
  return Result(text != nullptr);
}

int Hub::GetSetting(const char* name, const char** value) {
  return calls.AdmitLocked("GetSetting") ? HandOut(settings, name, value) : kHubFailed;
}

int Hub::GetValue(const char* name, int, const char** value) {
  return calls.AdmitLocked("GetValue") ? HandOut(values, name, value) : kHubFailed;
}

int Hub::SetValue(const char* name, int argument, const char* value) {
  if (!Effect("SetValue", name, argument, value)) return kHubFailed;
  // GetValue reads the same map, so it returns this text from now on. The argument is recorded but
  // does not tell values apart.
  values[name] = value;
  return kHubOk;
}

int Hub::GetServerConfig(const IQMVar** config) {
  if (!calls.AdmitLocked("GetServerConfig")) return kHubFailed;
  // With no configuration the call still succeeds and leaves `config` untouched, so a caller has
  // to set its pointer beforehand.
  if (!server_config.IsNull()) *config = &server_config;
  return kHubOk;
}

ConnectionMode Hub::GetConnectionMode() {
  // The result of Note is not used, since this call has no way to report a failure.
  calls.Note("GetConnectionMode");
  return connection_mode;
}

int Hub::GetLinkState() {
  return calls.Admit("GetLinkState") ? link_state : 0;
}

int Hub::GetHubState() {
  return calls.Admit("GetHubState") ? hub_state : 0;
}

bool Hub::GetFunBonusState(const char* module_code, int) {
  if (!calls.Admit("GetFunBonusState")) return false;
  // A null code asks whether any module at all has the bonus.
  return module_code ? fun_bonus_modules.contains(module_code) : !fun_bonus_modules.empty();
}

int Hub::ShowMessage(const char* text, const IQMVar& params) {
  return Result(Effect("ShowMessage", text, params));
}

int Hub::OpenLogin() {
  return Result(Effect("OpenLogin"));
}

int Hub::RequestLogin(const IQMVar& request) {
  return Result(Effect("RequestLogin", request));
}

int Hub::OpenOnlineSupport() {
  return Result(Effect("OpenOnlineSupport"));
}

int Hub::OpenOptions(const IQMVar& request) {
  return Result(Effect("OpenOptions", request));
}

int Hub::SetGrayed(bool grayed) {
  return Result(Effect("SetGrayed", grayed));
}

int Hub::ProcessServerMessage(const char* json) {
  return Result(Effect("ProcessServerMessage", json));
}

int Hub::ProcessMessageXml(const char* xml) {
  if (!Effect("ProcessMessageXml", xml)) return kHubFailed;
  // Runs after the call is recorded, so whatever it records itself follows that line in the
  // transcript.
  if (on_message_xml) on_message_xml(xml);
  return kHubOk;
}

int Hub::ForwardCommand(const IQMVar& command) {
  return Result(Effect("ForwardCommand", command));
}

int Hub::ReportText(const char* session_id, bool close_game) {
  return Result(Effect("ReportText", session_id, close_game));
}

int Hub::WriteExternalLog(int kind, const char* line, const char* detail, const IQMVar& params) {
  return Result(Effect("WriteExternalLog", kind, line, detail, params));
}

int Hub::GetInfoBarItem(int bar, IInfoBarItem** item) {
  // A refused call and an unknown bar give the same answer, and `item` is written in neither case.
  InfoBar* found = calls.Admit("GetInfoBarItem") ? FindEntry(info_bars, bar) : nullptr;
  if (found) *item = found;
  return Result(found != nullptr);
}

int Hub::DismissInfoBarItem(int bar) {
  // The item is erased only if the call is admitted. Dismissing a bar that is not there fails too,
  // but leaves its line in the transcript.
  return Result(Effect("DismissInfoBarItem", bar) && info_bars.erase(bar) != 0);
}

ILobbyDatabase* Hub::GetLobbyDatabase() {
  return calls.Admit("GetLobbyDatabase") ? &lobby : nullptr;
}

IHubRequestPoller* Hub::GetRequestQueue() {
  return calls.Admit("GetRequestQueue") ? &poller : nullptr;
}

IEventTracker* Hub::GetTracker() {
  // A refused call gives null, which is how FailAlways("GetTracker") plays a client without the
  // service. Otherwise the pointer leads to a member and is valid as long as the hub.
  return calls.Admit("GetTracker") ? &tracker_ : nullptr;
}

IEventTracker* Hub::GetSecondTracker() {
  return calls.Admit("GetSecondTracker") ? &second_tracker_ : nullptr;
}

IDialogObserver* Hub::GetDialogObserver() {
  return calls.Admit("GetDialogObserver") ? &observer_ : nullptr;
}

IObjectReporter* Hub::GetObjectReporter() {
  return calls.Admit("GetObjectReporter") ? &reporter_ : nullptr;
}

IHubPromotions* Hub::GetPromotions() {
  return calls.Admit("GetPromotions") ? &promotions : nullptr;
}

}  // namespace vendrel::sandbox
