// The hub's sessions and their packets.

#include <algorithm>

#include "sandbox/hub/hub.h"
#include "vendrel/game_round_info.h"

namespace vendrel::sandbox {

HubSession& Hub::Session(const std::string& id) {
  HubSession* session = LookUpSession(id.c_str());
  return session ? *session : sessions_.emplace_back(calls, id);
}

HubSession* Hub::LookUpSession(const char* id) {
  const auto session = std::find_if(sessions_.begin(), sessions_.end(),
                                    [id](const HubSession& candidate) { return id && candidate.id() == id; });
  return session == sessions_.end() ? nullptr : &*session;
}

HubSession& Hub::OwnSession() {
  if (!own_session_id) throw Error("the module has opened no session yet");
  return Session(*own_session_id);
}

int Hub::OpenSession(const char* session_id, const IQMVar& session_values) {
  if (!Effect("OpenSession", session_id, session_values)) return kHubFailed;
  Session(session_id).values.Merge(session_values);
  if (!own_session_id) own_session_id = session_id;
  return kHubOk;
}

int Hub::CloseSession(const char* session_id) {
  const HubSession* session = SessionEffect("CloseSession", session_id);
  if (!session) return kHubFailed;
  sessions_.remove_if([session](const HubSession& candidate) { return &candidate == session; });
  return kHubOk;
}

int Hub::FindSession(const char* session_id, ISession** session) {
  HubSession* found = calls.AdmitLocked("FindSession") ? LookUpSession(session_id) : nullptr;
  if (found) *session = found;
  return Result(found != nullptr);
}

int Hub::GetSessionIds(const char** ids, int capacity) {
  if (!calls.AdmitLocked("GetSessionIds")) return 0;
  int count = 0;
  for (const HubSession& session : sessions_) {
    if (count < capacity) ids[count] = session.id().c_str();
    ++count;
  }
  return count;
}

int Hub::CreateSessionId(char* buffer) {
  if (!calls.Admit("CreateSessionId")) return kHubFailed;
  std::string id;
  do {
    id = session_id_prefix + std::to_string(++last_session_number_);
  } while (LookUpSession(id.c_str()));
  std::copy_n(id.c_str(), std::min(id.size() + 1, kSessionIdBufferSize), buffer);
  return kHubOk;
}

int Hub::UpdateSessionVars(const char* session_id, const IQMVar& session_values) {
  HubSession* session = SessionEffect("UpdateSessionVars", session_id, session_values);
  if (session && session_values.GetType() == VarType::Map) session->values.Merge(session_values);
  return Result(session != nullptr);
}

int Hub::GetSessionFlag(const char* session_id, const char* name, bool* raised) {
  HubSession* session = calls.Admit("GetSessionFlag") ? LookUpSession(session_id) : nullptr;
  if (!session) return kHubFailed;
  const std::string flag = name;
  *raised = session->flags.contains(flag);
  if (!flag.starts_with("status.") && !state_flags.contains(flag)) session->flags.erase(flag);
  return kHubOk;
}

int Hub::SetSessionFlag(const char* session_id, const char* name) {
  HubSession* session = SessionEffect("SetSessionFlag", session_id, name);
  if (session) session->flags.insert(name);
  return Result(session != nullptr);
}

int Hub::PostRequest(const char* session_id, const std::int64_t* value, int code, int timeout_seconds) {
  return Result(SessionEffect("PostRequest", session_id, value, code, timeout_seconds) != nullptr);
}

int Hub::SignalIdle(const char* session_id, bool closing) {
  HubSession* session = calls.Admit("SignalIdle") ? LookUpSession(session_id) : nullptr;
  if (!session) return kHubFailed;
  // It comes with every tick, so only a change counts as an effect.
  if (session->idle_closing != closing) calls.transcript().Record("hub", "SignalIdle", session_id, closing);
  session->idle_closing = closing;
  return kHubOk;
}

int Hub::SetGameRecord(const char* session_id, const CGameRoundInfo& record) {
  HubSession* session = SessionEffect("SetGameRecord", session_id, record.module_code, record.first_amount,
                                      record.second_amount, record.balance, record.details);
  if (session) session->statistics.rounds.push_back({record.first_amount, record.second_amount});
  return Result(session != nullptr);
}

int Hub::GetGameStatistics(const char* session_id, IGameStatistics** statistics) {
  HubSession* session = calls.Admit("GetGameStatistics") ? LookUpSession(session_id) : nullptr;
  if (session) *statistics = &session->statistics;
  return Result(session != nullptr);
}

int Hub::SendPacket(const char* session_id, const CGSPacket& packet) {
  SentPacket sent{.fields = FieldsOf(packet)};
  Var list = Var::Map();
  for (const std::string& field : sent.fields) list.Append(field);
  if (!Effect("SendPacket", session_id, list) || (session_id && !LookUpSession(session_id))) return kHubFailed;
  if (session_id) sent.session_id = session_id;
  sent_packets.push_back(std::move(sent));
  return kHubOk;
}

int Hub::ReceivePacket(const char* session_id, const CGSPacketIn** packet) {
  if (!calls.AdmitLocked("ReceivePacket")) return kHubFailed;
  // Freed rather than overwritten, so that the sanitizer sees a module that kept the last one.
  received_packet_.reset();
  HubSession* session = LookUpSession(session_id);
  if (!session || session->packets.empty()) return kHubFailed;
  received_packet_ = std::make_unique<CGSPacketIn>(session->packets.front());
  session->packets.pop_front();
  ++received_from[session_id];
  last_received_from = session_id;
  *packet = received_packet_.get();
  return kHubOk;
}

int Hub::GetPendingPacket(const char* session_id, const CGSPacket** packet) {
  HubSession* session = calls.AdmitLocked("GetPendingPacket") ? LookUpSession(session_id) : nullptr;
  if (!session || session->pending_packets.empty()) return kHubFailed;
  *packet = &session->pending_packets.front();
  return kHubOk;
}

int Hub::ClearPendingPacket(const char* session_id) {
  HubSession* session = calls.Admit("ClearPendingPacket") ? LookUpSession(session_id) : nullptr;
  if (!session || session->pending_packets.empty()) return kHubFailed;
  session->pending_packets.pop_front();
  return kHubOk;
}

}  // namespace vendrel::sandbox
