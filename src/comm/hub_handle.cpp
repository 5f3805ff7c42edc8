/*
 * Forwards calls to the hub library's services while the module may still reach them, and answers
 * with a fixed neutral value once it may not. Nearly every method is one line through Ask, which
 * tests IsOpen anew at each call. Objects that the hub hands out are not passed on bare: Wrap puts
 * each in a handle and keeps it in parts_, keyed by the object's address and the handle's type, so
 * the same object gives the same handle again. CloseSession, ReleaseUrlPack and the matching part
 * of Unlock go past the test, because they end something begun earlier.
 */
#include "comm/hub_handle.h"

#include "comm/hub_parts.h"
#include "comm/lobby_handle.h"
#include "core/var.h"

namespace vendrel {

// Destroying parts_ destroys each handle that Wrap made, through the virtual destructor of
// CHubPartBase. Pointers handed out before, lobby_ and poller_ among them, are valid no longer
// than this object.
CHubHandle::~CHubHandle() = default;

std::unique_ptr<CHubHandle> CHubHandle::Open(const os::Library& library, IHostOwner& owner, bool& exported) {
  // Find is given a function type, so the pointer is stripped from HubServicesFunction first.
  const auto entry = library.Find<std::remove_pointer_t<HubServicesFunction>>(kHubServicesExport);
  // Set before the entry is called, so that a caller who gets null can tell a library without the
  // export from one whose export gave no services.
  exported = entry != nullptr;
  IHubServices* services = entry ? entry() : nullptr;
  // The constructor takes a reference, so a null from the export has to be sorted out before the
  // dereference.
  return services ? std::make_unique<CHubHandle>(*services, owner) : nullptr;
}

// The gate for the plain calls. Result is deduced from the operation alone, since type_identity_t
// keeps `empty` out of the deduction: GetJackpotMaxBet can pass a plain 0 and still get a
// std::int64_t, and the tracker getters can pass nullptr. Parameters and Arguments are separate
// packs for a like reason: an argument may differ in type from the parameter and convert at the
// call, as &found or a literal may.
template <typename Result, typename... Parameters, typename... Arguments>
Result CHubHandle::Ask(Result (IHubServices::*operation)(Parameters...), std::type_identity_t<Result> empty,
                       Arguments&&... arguments) {
  // When the call is held back, the arguments are not touched. An out-parameter then keeps what
  // the caller put there, so callers set it beforehand or read it only after kHubOk.
  return IsOpen() ? (services_.*operation)(std::forward<Arguments>(arguments)...) : empty;
}

// A lock asked for after the leave is only counted. Without that count, its Unlock would be taken
// for the end of a level that the hub really holds, and would give that level up too early.
void CHubHandle::Lock() {
  if (!IsOpen()) {
    ++held_back_locks_;
    return;
  }
  // The level is counted only after the hub's Lock has returned, so passed_locks_ covers only
  // levels that were really taken.
  services_.Lock();
  ++passed_locks_;
}

// The levels nest, so those held back since the leave are the innermost.
void CHubHandle::Unlock() {
  // Say the module locks once, leaves, and locks again: passed_locks_ is 1 and held_back_locks_ is
  // 1. The first Unlock lowers held_back_locks_ to 0 and calls nothing; the second lowers
  // passed_locks_ to 0 and reaches the hub, although IsOpen is false by then. With both counts at
  // 0 an Unlock does nothing.
  if (held_back_locks_ > 0) {
    --held_back_locks_;
  } else if (passed_locks_ > 0) {
    --passed_locks_;
    services_.Unlock();
  }
}

int CHubHandle::GetSetting(const char* name, const char** value) {
  return Ask(&IHubServices::GetSetting, kHubUnreachable, name, value);
}

int CHubHandle::GetValue(const char* name, int argument, const char** value) {
  return Ask(&IHubServices::GetValue, kHubUnreachable, name, argument, value);
}

int CHubHandle::SetValue(const char* name, int argument, const char* value) {
  return Ask(&IHubServices::SetValue, kHubUnreachable, name, argument, value);
}

int CHubHandle::GetServerConfig(const IQMVar** config) {
  return Ask(&IHubServices::GetServerConfig, kHubUnreachable, config);
}

int CHubHandle::OpenSession(const char* session_id, const IQMVar& values) {
  return Ask(&IHubServices::OpenSession, kHubUnreachable, session_id, values);
}

int CHubHandle::CloseSession(const char* session_id) {
  // Closing balances the opening, and the hub must not keep a session of a module that has gone.
  return services_.CloseSession(session_id);
}

// The hub's own object lands in a local and only its handle goes to the caller. Session relies on
// that when it casts the result. If the hub answers kHubOk without an object, the answer is passed
// on and *session stays as it was.
int CHubHandle::FindSession(const char* session_id, ISession** session) {
  ISession* found = nullptr;
  const int result = Ask(&IHubServices::FindSession, kHubUnreachable, session_id, &found);
  if (result == kHubOk && found) *session = Wrap<CHubSessionObject>(found);
  return result;
}

int CHubHandle::GetSessionIds(const char** ids, int capacity) {
  return Ask(&IHubServices::GetSessionIds, 0, ids, capacity);
}

int CHubHandle::CreateSessionId(char* buffer) {
  return Ask(&IHubServices::CreateSessionId, kHubUnreachable, buffer);
}

int CHubHandle::UpdateSessionVars(const char* session_id, const IQMVar& values) {
  return Ask(&IHubServices::UpdateSessionVars, kHubUnreachable, session_id, values);
}

int CHubHandle::GetSessionFlag(const char* session_id, const char* name, bool* raised) {
  return Ask(&IHubServices::GetSessionFlag, kHubUnreachable, session_id, name, raised);
}

int CHubHandle::SetSessionFlag(const char* session_id, const char* name) {
  return Ask(&IHubServices::SetSessionFlag, kHubUnreachable, session_id, name);
}

int CHubHandle::PostRequest(const char* session_id, const std::int64_t* value, int code, int timeout_seconds) {
  return Ask(&IHubServices::PostRequest, kHubUnreachable, session_id, value, code, timeout_seconds);
}

int CHubHandle::SignalIdle(const char* session_id, bool closing) {
  return Ask(&IHubServices::SignalIdle, kHubUnreachable, session_id, closing);
}

int CHubHandle::SetGameRecord(const char* session_id, const CGameRoundInfo& record) {
  return Ask(&IHubServices::SetGameRecord, kHubUnreachable, session_id, record);
}

// Unlike FindSession, this writes *statistics on every kHubOk: Wrap turns a null object into a
// null handle, so the caller may read null after a success. On any other answer *statistics is
// left alone.
int CHubHandle::GetGameStatistics(const char* session_id, IGameStatistics** statistics) {
  IGameStatistics* found = nullptr;
  const int result = Ask(&IHubServices::GetGameStatistics, kHubUnreachable, session_id, &found);
  if (result == kHubOk) *statistics = Wrap<CHubStatistics>(found);
  return result;
}

int CHubHandle::SendPacket(const char* session_id, const CGSPacket& packet) {
  return Ask(&IHubServices::SendPacket, kHubUnreachable, session_id, packet);
}

int CHubHandle::ReceivePacket(const char* session_id, const CGSPacketIn** packet) {
  return Ask(&IHubServices::ReceivePacket, kHubUnreachable, session_id, packet);
}

int CHubHandle::GetPendingPacket(const char* session_id, const CGSPacket** packet) {
  return Ask(&IHubServices::GetPendingPacket, kHubUnreachable, session_id, packet);
}

int CHubHandle::ClearPendingPacket(const char* session_id) {
  return Ask(&IHubServices::ClearPendingPacket, kHubUnreachable, session_id);
}

int CHubHandle::GetPlayerProperty(const char* player, const char* key, const char** value) {
  return Ask(&IHubServices::GetPlayerProperty, kHubUnreachable, player, key, value);
}

const char* CHubHandle::GetCurrentPlayerCode() {
  return Ask(&IHubServices::GetCurrentPlayerCode, nullptr);
}

int CHubHandle::CreateBalance(const char* player, const char* currency, const char* name) {
  return Ask(&IHubServices::CreateBalance, kHubUnreachable, player, currency, name);
}

int CHubHandle::GetBalance(const char* player, const char* currency, const char* name, std::int64_t* amount) {
  return Ask(&IHubServices::GetBalance, kHubUnreachable, player, currency, name, amount);
}

int CHubHandle::AddToBalance(const char* player, const char* currency, const char* name, std::int64_t delta) {
  return Ask(&IHubServices::AddToBalance, kHubUnreachable, player, currency, name, delta);
}

int CHubHandle::GetSubBalance(const char* player, const char* currency, const char* name, const char* part,
                              std::int64_t* amount) {
  return Ask(&IHubServices::GetSubBalance, kHubUnreachable, player, currency, name, part, amount);
}

int CHubHandle::AddToSubBalance(const char* player, const char* currency, const char* name, const char* part,
                                std::int64_t delta) {
  return Ask(&IHubServices::AddToSubBalance, kHubUnreachable, player, currency, name, part, delta);
}

int CHubHandle::TransferBalance(const char* player, const char* currency, const char* name, std::int64_t delta,
                                int part_count, const char* const* parts, const std::int64_t* part_deltas) {
  return Ask(&IHubServices::TransferBalance, kHubUnreachable, player, currency, name, delta, part_count, parts,
             part_deltas);
}

int CHubHandle::GetJackpotValue(const char* key, std::int64_t instance, GameMode mode, std::int64_t* base,
                                std::int64_t* value) {
  return Ask(&IHubServices::GetJackpotValue, kHubUnreachable, key, instance, mode, base, value);
}

int CHubHandle::SetJackpotValue(const char* key, std::int64_t instance, GameMode mode, std::int64_t value) {
  return Ask(&IHubServices::SetJackpotValue, kHubUnreachable, key, instance, mode, value);
}

int CHubHandle::CreateJackpotValue(const char* key, std::int64_t instance, GameMode mode, std::int64_t base) {
  return Ask(&IHubServices::CreateJackpotValue, kHubUnreachable, key, instance, mode, base);
}

// The capacity and the buffer pass through unchanged, so a caller may ask with capacity 0 and a
// null buffer to learn the count first, as ListInstances in hub_jackpots.cpp does.
int CHubHandle::GetJackpotInstances(const char* key, GameMode mode, int capacity, std::int64_t* instances) {
  return Ask(&IHubServices::GetJackpotInstances, 0, key, mode, capacity, instances);
}

std::int64_t CHubHandle::GetJackpotMaxBet(const char* key) {
  return Ask(&IHubServices::GetJackpotMaxBet, 0, key);
}

int CHubHandle::SetJackpotBet(const char* session_id, const char* key, std::int64_t bet) {
  return Ask(&IHubServices::SetJackpotBet, kHubUnreachable, session_id, key, bet);
}

int CHubHandle::RequestUrlPack(const char* name, const UrlPackData* request, int* query_id) {
  return Ask(&IHubServices::RequestUrlPack, kHubUnreachable, name, request, query_id);
}

int CHubHandle::GetUrlPack(int query_id, const UrlPackData** pack) {
  return Ask(&IHubServices::GetUrlPack, kHubUnreachable, query_id, pack);
}

int CHubHandle::ReleaseUrlPack(int query_id) {
  // Ends a query that was opened before, and the hub points at the module's request until then.
  return services_.ReleaseUrlPack(query_id);
}

ConnectionMode CHubHandle::GetConnectionMode() {
  return Ask(&IHubServices::GetConnectionMode, ConnectionMode::Classic);
}

int CHubHandle::GetLinkState() {
  return Ask(&IHubServices::GetLinkState, 0);
}

int CHubHandle::GetHubState() {
  return Ask(&IHubServices::GetHubState, 0);
}

bool CHubHandle::GetFunBonusState(const char* module_code, int kind) {
  return Ask(&IHubServices::GetFunBonusState, false, module_code, kind);
}

int CHubHandle::ShowMessage(const char* text, const IQMVar& params) {
  return Ask(&IHubServices::ShowMessage, kHubUnreachable, text, params);
}

int CHubHandle::OpenLogin() {
  return Ask(&IHubServices::OpenLogin, kHubUnreachable);
}

int CHubHandle::RequestLogin(const IQMVar& request) {
  return Ask(&IHubServices::RequestLogin, kHubUnreachable, request);
}

int CHubHandle::OpenOnlineSupport() {
  return Ask(&IHubServices::OpenOnlineSupport, kHubUnreachable);
}

int CHubHandle::OpenOptions(const IQMVar& request) {
  return Ask(&IHubServices::OpenOptions, kHubUnreachable, request);
}

int CHubHandle::SetGrayed(bool grayed) {
  return Ask(&IHubServices::SetGrayed, kHubUnreachable, grayed);
}

int CHubHandle::ProcessServerMessage(const char* json) {
  return Ask(&IHubServices::ProcessServerMessage, kHubUnreachable, json);
}

int CHubHandle::ProcessMessageXml(const char* xml) {
  return Ask(&IHubServices::ProcessMessageXml, kHubUnreachable, xml);
}

int CHubHandle::ForwardCommand(const IQMVar& command) {
  return Ask(&IHubServices::ForwardCommand, kHubUnreachable, command);
}

int CHubHandle::ReportText(const char* session_id, bool close_game) {
  return Ask(&IHubServices::ReportText, kHubUnreachable, session_id, close_game);
}

int CHubHandle::WriteExternalLog(int kind, const char* line, const char* detail, const IQMVar& params) {
  return Ask(&IHubServices::WriteExternalLog, kHubUnreachable, kind, line, detail, params);
}

// Works as GetGameStatistics does: the raw item stays in the local, and *item gets its handle, or
// null, only on kHubOk.
int CHubHandle::GetInfoBarItem(int bar, IInfoBarItem** item) {
  IInfoBarItem* found = nullptr;
  const int result = Ask(&IHubServices::GetInfoBarItem, kHubUnreachable, bar, &found);
  if (result == kHubOk) *item = Wrap<CHubInfoBarItem>(found);
  return result;
}

int CHubHandle::DismissInfoBarItem(int bar) {
  return Ask(&IHubServices::DismissInfoBarItem, kHubUnreachable, bar);
}

// This getter and those after it, down to GetPromotions, return the handle of the typed getter
// below, converted to its interface. Callers by either way therefore share one handle and its
// state, such as the ids that the request poller keeps. The conversion needs the handle classes to
// be complete, hence the includes above.
ILobbyDatabase* CHubHandle::GetLobbyDatabase() {
  return Lobby();
}

IHubRequestPoller* CHubHandle::GetRequestQueue() {
  return RequestQueue();
}

IEventTracker* CHubHandle::GetTracker() {
  return Tracker();
}

IEventTracker* CHubHandle::GetSecondTracker() {
  return SecondTracker();
}

IDialogObserver* CHubHandle::GetDialogObserver() {
  return DialogObserver();
}

IObjectReporter* CHubHandle::GetObjectReporter() {
  return ObjectReporter();
}

IHubPromotions* CHubHandle::GetPromotions() {
  return Promotions();
}

// The downcast holds because FindSession writes nothing to `found` but what
// Wrap<CHubSessionObject> made. Going through FindSession also keeps the test for the leave in one
// place. A kHubOk without an object leaves `found` null, and so gives null here.
CHubSessionObject* CHubHandle::Session(const char* session_id) {
  ISession* found = nullptr;
  return FindSession(session_id, &found) == kHubOk ? static_cast<CHubSessionObject*>(found) : nullptr;
}

// The cast rests on GetGameStatistics wrapping its object as CHubStatistics; change the two
// together.
CHubStatistics* CHubHandle::Statistics(const char* session_id) {
  IGameStatistics* found = nullptr;
  return GetGameStatistics(session_id, &found) == kHubOk ? static_cast<CHubStatistics*>(found) : nullptr;
}

// The cast rests on GetInfoBarItem wrapping its object as CHubInfoBarItem; change the two
// together.
CHubInfoBarItem* CHubHandle::InfoBarItem(int bar) {
  IInfoBarItem* found = nullptr;
  return GetInfoBarItem(bar, &found) == kHubOk ? static_cast<CHubInfoBarItem*>(found) : nullptr;
}

// The database and the request queue that were handed out before stay reachable after the leave without a call, for
// what balances: a lobby listener's removal, the release of a request.
CLobbyHandle* CHubHandle::Lobby() {
  // Gives the handle of the last call made while open, or null if there was none, so whoever needs
  // it after the leave must have asked for it before.
  if (!IsOpen()) return lobby_;
  // While open, the hub is asked each time and lobby_ follows its answer. A null answer clears
  // lobby_; another object gets another handle, and the former one stays alive in parts_.
  lobby_ = Wrap<CLobbyHandle>(services_.GetLobbyDatabase());
  return lobby_;
}

// Because Wrap finds the same poller again for the same queue, the started ids that the poller
// keeps last from one call to the next, and a Release through a freshly fetched pointer still
// finds its Start.
CHubRequestPoller* CHubHandle::RequestQueue() {
  if (!IsOpen()) return poller_;
  poller_ = Wrap<CHubRequestPoller>(services_.GetRequestQueue());
  return poller_;
}

// After the leave Ask gives null and Wrap passes null on, so a new request gets no tracker, while
// a handle fetched earlier stays valid and merely drops its events. Should the hub give one object
// for both trackers, this and SecondTracker return one handle.
CHubTracker* CHubHandle::Tracker() {
  return Wrap<CHubTracker>(Ask(&IHubServices::GetTracker, nullptr));
}

CHubTracker* CHubHandle::SecondTracker() {
  return Wrap<CHubTracker>(Ask(&IHubServices::GetSecondTracker, nullptr));
}

CHubDialogObserver* CHubHandle::DialogObserver() {
  return Wrap<CHubDialogObserver>(Ask(&IHubServices::GetDialogObserver, nullptr));
}

CHubObjectReporter* CHubHandle::ObjectReporter() {
  return Wrap<CHubObjectReporter>(Ask(&IHubServices::GetObjectReporter, nullptr));
}

// Only the promotions object is wrapped here; the banner list that it hands out gets its own
// handle in CHubPromotions::GetBanners.
CHubPromotions* CHubHandle::Promotions() {
  return Wrap<CHubPromotions>(Ask(&IHubServices::GetPromotions, nullptr));
}

// The answer is a reference and cannot be null, so EmptyVar() stands in after the leave. target()
// makes no test of its own, which is why IsOpen is asked here first.
const IQMVar& CHubSessionObject::GetModuleExitToData() {
  return hub().IsOpen() ? target().GetModuleExitToData() : EmptyVar();
}

const IQMVar& CHubSessionObject::GetVars() {
  return hub().IsOpen() ? target().GetVars() : EmptyVar();
}

}  // namespace vendrel
