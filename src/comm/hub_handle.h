#pragma once

#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "core/hub_access.h"
#include "host/host_owner.h"
#include "os/library.h"
#include "vendrel/hub_services.h"

// The handle layer of the hub: the only code that holds the hub library's services and the objects that they hand out.
// Everything else reaches them through these handles, which ask at each call whether the module has left the host (the
// same flag that cuts off the host's handles). Once it has, a handle answers as a hub without that service would, and
// calls nothing, but for the calls that balance or close what the module did before: letting go of a lock that it took,
// closing a session, ending a URL-pack query or a hub request, removing a lobby listener, and all that the release
// does while it closes the module (CHubHandle::CClosing). docs/hosting.md lists them.

namespace vendrel {

class CHubHandle;
class CHubDialogObserver;
class CHubInfoBarItem;
class CHubObjectReporter;
class CHubPromotions;
class CHubRequestPoller;
class CHubSessionObject;
class CHubStatistics;
class CHubTracker;
class CLobbyHandle;

/// What every handle on an object of the hub is, so that the hub's handle can keep them. Host thread only.
class CHubPartBase {
 public:
  CHubPartBase() = default;
  CHubPartBase(const CHubPartBase&) = delete;
  CHubPartBase& operator=(const CHubPartBase&) = delete;
  virtual ~CHubPartBase() = default;
};

/// A handle on one object of the hub, which implements the object's interface and passes each call on while the hub's
/// handle lets it. The hub's handle makes and keeps it; it lives as long as that.
template <typename Interface>
class CHubPart : public Interface, public CHubPartBase {
 public:
  CHubPart(CHubHandle& hub, Interface& target) : hub_(hub), target_(target) {}

 protected:
  /// `operation` of the object, or `empty` once the module has left.
  template <typename Result, typename... Parameters, typename... Arguments>
  Result Ask(Result (Interface::*operation)(Parameters...), std::type_identity_t<Result> empty,
             Arguments&&... arguments) const;
  /// `operation` of the object, or nothing once the module has left; `balancing` ones go also then.
  template <typename... Parameters, typename... Arguments>
  void Tell(void (Interface::*operation)(Parameters...), Arguments&&... arguments) const;
  /// Calls the object whatever the flag says: for what balances an earlier call.
  Interface& target() const { return target_; }
  CHubHandle& hub() const { return hub_; }

 private:
  CHubHandle& hub_;
  Interface& target_;
};

/// The hub library's services as the module reaches them. One lives as long as the library is loaded, so it can be
/// neither copied nor moved. Host thread only.
///
/// An int answer after the leave is kHubUnreachable, which fails as every answer but kHubOk does; a count is 0, a text
/// and an object null, and a state false, Classic or 0. A hub object that was handed out before reaches nothing
/// either, as it is one of these handles too.
class CHubHandle final : public IHubServices, public IHubSettings, public IHubUrlPacks {
 public:
  /// The answer to a call that did not go out.
  static constexpr int kHubUnreachable = -1;

  /// Borrows the services, which outlive the handle, and asks `owner` at each call whether the module has left.
  CHubHandle(IHubServices& services, IHostOwner& owner) : services_(services), owner_(owner) {}
  CHubHandle(const CHubHandle&) = delete;
  CHubHandle& operator=(const CHubHandle&) = delete;
  ~CHubHandle() override;

  /// The handle on the services that the library's export hands out: the door through which the hub comes in. Null,
  /// with `exported` false, when the library lacks the export, and null when it hands out no services.
  static std::unique_ptr<CHubHandle> Open(const os::Library& library, IHostOwner& owner, bool& exported);

  /// Lets every call go out from now on, also after the leave: the release closes with it what the module still
  /// holds of the hub (its sessions, requests and reserved money), and tells the trackers of the close. Only the
  /// release calls it, and the handle ends with the release.
  void StartClosing() { closing_ = true; }

  /// Whether a call may go out now: before the leave, or while the module closes.
  bool IsOpen() const { return closing_ || owner_.GetEngine() != nullptr; }

  /// The handle on an object that the hub handed out, made on first use; null for null.
  template <typename Part, typename Interface>
  Part* Wrap(Interface* target);
  /// The handle made earlier on that object, or null.
  template <typename Part, typename Interface>
  Part* Find(Interface* target) const;

  // What the services hand out, as the handles themselves: the form for the code beyond the layer, which names no
  // object of the hub. Each is null where the call of the same name gives no object (comm/hub_parts.h and
  // comm/lobby_handle.h define them).

  /// The hub's object for a session.
  CHubSessionObject* Session(const char* session_id);
  /// What a session has played.
  CHubStatistics* Statistics(const char* session_id);
  /// The item of an info bar.
  CHubInfoBarItem* InfoBarItem(int bar);
  /// The lobby database; once handed out, it stays reachable after the leave for what balances (RemoveListener).
  CLobbyHandle* Lobby();
  /// The request queue; once handed out, it stays reachable after the leave for what balances (Release).
  CHubRequestPoller* RequestQueue();
  CHubTracker* Tracker();
  CHubTracker* SecondTracker();
  CHubDialogObserver* DialogObserver();
  CHubObjectReporter* ObjectReporter();
  CHubPromotions* Promotions();

  void Lock() override;
  void Unlock() override;
  int GetSetting(const char* name, const char** value) override;
  int GetValue(const char* name, int argument, const char** value) override;
  int SetValue(const char* name, int argument, const char* value) override;
  int GetServerConfig(const IQMVar** config) override;
  int OpenSession(const char* session_id, const IQMVar& values) override;
  int CloseSession(const char* session_id) override;
  int FindSession(const char* session_id, ISession** session) override;
  int GetSessionIds(const char** ids, int capacity) override;
  int CreateSessionId(char* buffer) override;
  int UpdateSessionVars(const char* session_id, const IQMVar& values) override;
  int GetSessionFlag(const char* session_id, const char* name, bool* raised) override;
  int SetSessionFlag(const char* session_id, const char* name) override;
  int PostRequest(const char* session_id, const std::int64_t* value, int code, int timeout_seconds) override;
  int SignalIdle(const char* session_id, bool closing) override;
  int SetGameRecord(const char* session_id, const CGameRoundInfo& record) override;
  int GetGameStatistics(const char* session_id, IGameStatistics** statistics) override;
  int SendPacket(const char* session_id, const CGSPacket& packet) override;
  int ReceivePacket(const char* session_id, const CGSPacketIn** packet) override;
  int GetPendingPacket(const char* session_id, const CGSPacket** packet) override;
  int ClearPendingPacket(const char* session_id) override;
  int GetPlayerProperty(const char* player, const char* key, const char** value) override;
  const char* GetCurrentPlayerCode() override;
  int CreateBalance(const char* player, const char* currency, const char* name) override;
  int GetBalance(const char* player, const char* currency, const char* name, std::int64_t* amount) override;
  int AddToBalance(const char* player, const char* currency, const char* name, std::int64_t delta) override;
  int GetSubBalance(const char* player, const char* currency, const char* name, const char* part,
                    std::int64_t* amount) override;
  int AddToSubBalance(const char* player, const char* currency, const char* name, const char* part,
                      std::int64_t delta) override;
  int TransferBalance(const char* player, const char* currency, const char* name, std::int64_t delta, int part_count,
                      const char* const* parts, const std::int64_t* part_deltas) override;
  int GetJackpotValue(const char* key, std::int64_t instance, GameMode mode, std::int64_t* base,
                      std::int64_t* value) override;
  int SetJackpotValue(const char* key, std::int64_t instance, GameMode mode, std::int64_t value) override;
  int CreateJackpotValue(const char* key, std::int64_t instance, GameMode mode, std::int64_t base) override;
  int GetJackpotInstances(const char* key, GameMode mode, int capacity, std::int64_t* instances) override;
  std::int64_t GetJackpotMaxBet(const char* key) override;
  int SetJackpotBet(const char* session_id, const char* key, std::int64_t bet) override;
  int RequestUrlPack(const char* name, const UrlPackData* request, int* query_id) override;
  int GetUrlPack(int query_id, const UrlPackData** pack) override;
  int ReleaseUrlPack(int query_id) override;
  ConnectionMode GetConnectionMode() override;
  int GetLinkState() override;
  int GetHubState() override;
  bool GetFunBonusState(const char* module_code, int kind) override;
  int ShowMessage(const char* text, const IQMVar& params) override;
  int OpenLogin() override;
  int RequestLogin(const IQMVar& request) override;
  int OpenOnlineSupport() override;
  int OpenOptions(const IQMVar& request) override;
  int SetGrayed(bool grayed) override;
  int ProcessServerMessage(const char* json) override;
  int ProcessMessageXml(const char* xml) override;
  int ForwardCommand(const IQMVar& command) override;
  int ReportText(const char* session_id, bool close_game) override;
  int WriteExternalLog(int kind, const char* line, const char* detail, const IQMVar& params) override;
  int GetInfoBarItem(int bar, IInfoBarItem** item) override;
  int DismissInfoBarItem(int bar) override;
  ILobbyDatabase* GetLobbyDatabase() override;
  IHubRequestPoller* GetRequestQueue() override;
  IEventTracker* GetTracker() override;
  IEventTracker* GetSecondTracker() override;
  IDialogObserver* GetDialogObserver() override;
  IObjectReporter* GetObjectReporter() override;
  IHubPromotions* GetPromotions() override;

 private:
  /// `operation` of the services, or `empty` once the module has left.
  template <typename Result, typename... Parameters, typename... Arguments>
  Result Ask(Result (IHubServices::*operation)(Parameters...), std::type_identity_t<Result> empty,
             Arguments&&... arguments);

  IHubServices& services_;
  IHostOwner& owner_;
  bool closing_ = false;
  /// The levels of the hub's lock that the module holds, and those that it took after the leave, which did not go out.
  int passed_locks_ = 0;
  int held_back_locks_ = 0;
  std::map<std::pair<const void*, std::type_index>, std::unique_ptr<CHubPartBase>> parts_;
  CLobbyHandle* lobby_ = nullptr;
  CHubRequestPoller* poller_ = nullptr;
};

template <typename Interface>
template <typename Result, typename... Parameters, typename... Arguments>
Result CHubPart<Interface>::Ask(Result (Interface::*operation)(Parameters...), std::type_identity_t<Result> empty,
                                Arguments&&... arguments) const {
  return hub_.IsOpen() ? (target_.*operation)(std::forward<Arguments>(arguments)...) : empty;
}

template <typename Interface>
template <typename... Parameters, typename... Arguments>
void CHubPart<Interface>::Tell(void (Interface::*operation)(Parameters...), Arguments&&... arguments) const {
  if (hub_.IsOpen()) (target_.*operation)(std::forward<Arguments>(arguments)...);
}

template <typename Part, typename Interface>
Part* CHubHandle::Wrap(Interface* target) {
  if (!target) return nullptr;
  std::unique_ptr<CHubPartBase>& part = parts_[{target, std::type_index(typeid(Part))}];
  if (!part) part = std::make_unique<Part>(*this, *target);
  return static_cast<Part*>(part.get());
}

template <typename Part, typename Interface>
Part* CHubHandle::Find(Interface* target) const {
  const auto found = parts_.find({target, std::type_index(typeid(Part))});
  return found == parts_.end() ? nullptr : static_cast<Part*>(found->second.get());
}

}  // namespace vendrel
