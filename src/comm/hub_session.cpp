/*
 * Answers a module's questions about its own session by looking the session up in the hub on each
 * call, and carries flags, requests and packets between the two. Reads go through Ask; text reads
 * go on through CopyText, whose slots in texts_ let the returned pointers outlive the lock. Most
 * operations go through Tell, which turns the hub's result code into a bool. Packets taken from
 * the hub are copied under the lock and offered to the platform client before the module sees
 * them.
 */
#include "comm/hub_session.h"

#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "comm/comm_owner.h"
#include "comm/hub.h"
#include "comm/hub_parts.h"
#include "comm/openapi/platform.h"
#include "comm/session.h"
#include "vendrel/packet.h"

namespace vendrel {
namespace {

constexpr int kRequestTimeoutSeconds = 180;

}  // namespace

template <typename Read>
auto CHubSession::Ask(Read read) const {
  // Made before anything tests for a hub, so CHubLock has to accept a null handle. It covers both
  // the lookup and the read.
  const CHubLock lock(hub_.GetServices());
  CHubSessionObject* session = FindHubSession(hub_.GetServices(), session_id_);
  // The empty braces give the zero value of whatever `read` returns: 0, false, a null pointer or,
  // for CopyText, an empty string.
  return session ? std::invoke(read, *session) : std::invoke_result_t<Read, CHubSessionObject&>{};
}

template <typename Operation, typename... Arguments>
bool CHubSession::Tell(Operation operation, const Arguments&... arguments) const {
  CHubHandle* services = hub_.GetServices();
  // Send and TakePendingPacket call Tell with the lock already held, so the lock has to be
  // re-entrant.
  const CHubLock lock(services);
  return services && std::invoke(operation, services, session_id_.c_str(), arguments...) == kHubOk;
}

template <typename Read>
const char* CHubSession::CopyText(std::string& slot, Read read) const {
  // The copy is made inside the callback, while Ask still holds the lock, because the characters
  // belong to the hub's object. A null text becomes an empty one.
  std::string text = Ask([&read](CHubSessionObject& session) {
    const char* hub_text = std::invoke(read, session);
    return std::string(hub_text ? hub_text : "");
  });
  // An unchanged text keeps its place, so that an earlier answer stays valid.
  if (text != slot) slot = std::move(text);
  return slot.c_str();
}

CHubSession::CHubSession(std::string session_id, CHub& hub) : hub_(hub), session_id_(std::move(session_id)) {
  const std::string balance_name = ChooseBalanceName();
  // Made in the body because the getters need hub_, session_id_ and the text slots. Each getter
  // fills a slot of its own, so the pointers passed together do not disturb one another.
  player_ =
      std::make_unique<CHubPlayer>(hub_, GetPlayerCode(), GetCurrency(), balance_name, GetGameMode() == GameMode::Real);
}

// Only real play goes past the base name. For session "42" in platform mode, with use_tablebalance
// at 0, the result is kPlatformBalanceName followed by "-42"; with use_tablebalance at 1 the
// suffix is dropped.
std::string CHubSession::ChooseBalanceName() {
  const bool fun_bonus = std::string_view(GetCustom(kBalanceModeKey)) == kBalanceModeFunBonus;
  std::string name = fun_bonus ? kFunBonusBalanceName : GetBalanceType();
  if (GetGameMode() != GameMode::Real) return name;

  bool per_window = false;
  if (IsPlatformMode(hub_.GetServices())) {
    // The fun bonus keeps its own name here, whereas the windowbalance branch below replaces it
    // too.
    if (!fun_bonus) name = kPlatformBalanceName;
    per_window = hub_.GetOwner().GetInt64Option("use_tablebalance", 0) == 0;
  } else if (hub_.GetOwner().GetInt64Option("windowbalance", 0) != 0) {
    name = kWindowBalanceName;
    per_window = true;
  }
  // An empty id would leave a bare "-" at the end. Ids that start with a dot and the module
  // kOwnModuleName share the unsuffixed balance.
  if (per_window && !session_id_.empty() && !session_id_.starts_with('.') &&
      std::string_view(GetModuleName()) != kOwnModuleName) {
    name += "-" + session_id_;
  }
  return name;
}

const char* CHubSession::GetPlayerCode() {
  return CopyText(texts_.player_code, &ISession::GetPlayerCode);
}

const char* CHubSession::GetCurrency() {
  return CopyText(texts_.currency, &ISession::GetCurrency);
}

const char* CHubSession::GetBalanceType() {
  return CopyText(texts_.balance_type, &ISession::GetBalanceType);
}

GameMode CHubSession::GetGameMode() {
  return Ask(&ISession::GetGameMode);
}

bool CHubSession::IsAnonymous() {
  return Ask(&ISession::IsAnonymous);
}

bool CHubSession::IsOnline() {
  return Ask(PlaysOnline<CHubSessionObject>);
}

int CHubSession::GetSessionType() {
  return Ask(&ISession::GetSessionType);
}

const char* CHubSession::GetLiveTableName() {
  return CopyText(texts_.live_table_name, &ISession::GetLiveTableName);
}

const char* CHubSession::GetGameTableName() {
  return CopyText(texts_.game_table_name, &ISession::GetGameTableName);
}

const char* CHubSession::GetModuleName() {
  return CopyText(texts_.module_name, &ISession::GetModuleName);
}

const char* CHubSession::GetModuleCode() {
  return CopyText(texts_.module_code, &ISession::GetModuleCode);
}

const char* CHubSession::GetModuleExitTo() {
  return CopyText(texts_.module_exit_to, &ISession::GetModuleExitTo);
}

const char* CHubSession::GetModuleWindow() {
  return CopyText(texts_.module_window, &ISession::GetModuleWindow);
}

std::int64_t CHubSession::GetMinBet() {
  return Ask(&ISession::GetMinBet);
}

std::int64_t CHubSession::GetMaxBet() {
  return Ask(&ISession::GetMaxBet);
}

std::int64_t CHubSession::GetMinPosBet() {
  return Ask(&ISession::GetMinPosBet);
}

std::int64_t CHubSession::GetMaxPosBet() {
  return Ask(&ISession::GetMaxPosBet);
}

const char* CHubSession::GetCustom(const char* name) {
  const char* key = name ? name : "";
  // Each name gets its own slot, and a null name shares the one of "". Adding a slot to a std::map
  // does not move the others, so texts handed out under other names stay valid.
  return CopyText(texts_.custom[key], [key](CHubSessionObject& session) { return session.GetCustom(key); });
}

const IQMVar& CHubSession::GetVars() {
  const CHubLock lock(hub_.GetServices());
  if (CHubSessionObject* session = FindHubSession(hub_.GetServices(), session_id_)) {
    values_.Assign(session->GetVars());
  } else {
    // Clears the tree of an earlier call, so that a session no longer found does not go on showing
    // old values.
    values_.SetInt(0);
  }
  return values_;
}

const IQMVar& CHubSession::GetModuleExitToData() {
  return GetVars().FindChild("moduleexittodata");
}

bool CHubSession::GetFlag(const TextArg& name) {
  bool raised = false;
  // The hub writes through the pointer during Tell; `raised` counts only if the call succeeded.
  return Tell(&IHubServices::GetSessionFlag, name.c_str(), &raised) && raised;
}

bool CHubSession::SetFlag(const std::string& name) {
  return Tell(&IHubServices::SetSessionFlag, name.c_str());
}

bool CHubSession::SetGameRecord(const CGameRoundInfo& record) {
  return Tell(&IHubServices::SetGameRecord, record);
}

CHubStatistics* CHubSession::GetStatistics() {
  CHubHandle* services = hub_.GetServices();
  // Covers the lookup alone and ends on return, hence the caller's own lock around any use of the
  // result.
  const CHubLock lock(services);
  return services ? services->Statistics(session_id_.c_str()) : nullptr;
}

bool CHubSession::Send(const CGSPacket& packet) {
  if (!hub_.GetServices()) return false;
  const CHubLock lock(hub_.GetServices());
  const auto result = hub_.GetOwner().GetPlatform().SendPacketAsGameCommand(packet, session_id_);
  // Only NotTaken falls through to the hub. Any other failure is final, so a packet that the
  // platform client took on is not sent a second time by the classic way.
  if (result != openapi::GameCommandResult::NotTaken) return result == openapi::GameCommandResult::Sent;
  return Tell(&IHubServices::SendPacket, packet);
}

bool CHubSession::PostRequest(int code, int timeout_seconds) {
  // The cast keeps a negative code from being sign-extended: -1 gives the value 4294967295, while
  // the code itself is still passed as -1.
  return PostRequestValue(static_cast<std::uint32_t>(code), code, timeout_seconds);
}

bool CHubSession::PostRequestValue(std::int64_t value, int code, int timeout_seconds) {
  // Zero goes to the hub as it is; only a negative time-out is replaced by 180. The hub gets the
  // address of a local, which is good only during the call.
  return Tell(&IHubServices::PostRequest, &value, code, timeout_seconds < 0 ? kRequestTimeoutSeconds : timeout_seconds);
}

bool CHubSession::SignalIdle(bool closing) {
  return Tell(&IHubServices::SignalIdle, closing);
}

std::unique_ptr<CGSPacketIn> CHubSession::ReceivePacket() {
  ICommOwner& game = hub_.GetOwner();
  while (true) {
    // The fetch takes and releases the lock by itself, so this loop does not hold it while the
    // handlers run. Consumed packets are dropped and the next one is fetched, until the queue is
    // empty or a packet is left for the module.
    auto packet = FetchHubPacket(hub_.GetServices(), session_id_);
    if (!packet) return nullptr;
    const bool consumed = game.GetPlatform().OnPacket(*packet);
    // Handlers have also run for a packet that was not consumed but replaced by the classic packet inside it.
    if (game.HasLeft()) return nullptr;
    if (!consumed) return packet;
  }
}

void CHubSession::UpdateVars(const IQMVar& values) {
  if (CHubHandle* services = hub_.GetServices()) services->UpdateSessionVars(session_id_.c_str(), values);
}

std::unique_ptr<CGSPacketIn> CHubSession::TakePendingPacket() {
  // Held from the query to the clearing, so that the pending packet cannot be exchanged in
  // between.
  const CHubLock lock(hub_.GetServices());
  const CGSPacket* pending = nullptr;
  if (!Tell(&IHubServices::GetPendingPacket, &pending)) return nullptr;
  // Copied before ClearPendingPacket, since `pending` points to the hub's packet.
  auto packet = pending ? pending->ToPacketIn() : nullptr;
  Tell(&IHubServices::ClearPendingPacket);
  return packet;
}

void SetSessionCustom(CHubSession& session, const std::string& key, const std::string& value) {
  // Key "a" with value "b" becomes {custom: {a: b}}. As the merge works at every depth, the other
  // custom values stay.
  session.UpdateVars(VarMap({{"custom", VarMap({{key, value}})}}));
}

void MarkForcedShutdown(CHubSession& session) {
  session.UpdateVars(VarMap({{"shutdown", VarMap({{"forced", 1}})}}));
}

std::unique_ptr<CGSPacketIn> FetchHubPacket(CHubHandle* services, const std::string& session_id) {
  if (!services) return nullptr;
  const CHubLock lock(services);
  const CGSPacketIn* packet = nullptr;
  // Success with a null packet also counts as nothing waiting.
  if (services->ReceivePacket(session_id.c_str(), &packet) != kHubOk || !packet) return nullptr;
  // The clone is made under the lock, so the caller owns a packet that no longer depends on the
  // hub's.
  return packet->Clone();
}

}  // namespace vendrel
