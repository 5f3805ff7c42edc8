#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sandbox/hub/call_gate.h"
#include "sandbox/hub/ledger.h"
#include "sandbox/hub/lobby.h"
#include "sandbox/hub/services.h"
#include "sandbox/hub/session.h"
#include "vendrel/hub_services.h"
#include "vendrel/url_pack.h"

namespace vendrel::sandbox {

/// What the stand-in answers for every failure.
inline constexpr int kHubFailed = -1;

/// The answer to queries for one URL pack.
struct UrlPack {
  static constexpr int kNever = -1;

  std::vector<std::string> urls;
  std::vector<int> numbers;  ///< Missing ones are 0.
  std::vector<int> ranks;
  int pending_polls = 0;                         ///< How often a query is told to wait first, or kNever.
  std::map<std::string, std::string> tags = {};  ///< What the hub adds to the tags of the request.
  bool echo = false;                             ///< The answer has the request's addresses in place of `urls`.
};

struct SentPacket {
  std::optional<std::string> session_id;  ///< Absent for a packet to the platform.
  Fields fields;
};

/// The stand-in for the hub library, all in memory. Tests and scenarios set and read its data members directly; the
/// module's calls go through `calls`, and those that have an effect leave a line "hub.Operation(...)" in the
/// transcript. A call that is made to fail leaves none. Hand it to code under test as it is, or through a HubLibrary.
class Hub final : public IHubServices {
 public:
  explicit Hub(Transcript& transcript);
  Hub(const Hub&) = delete;
  Hub& operator=(const Hub&) = delete;

  /// The session of that id, made when it is missing. OpenSession merges into one that was prepared like this.
  HubSession& Session(const std::string& id);
  /// Null when there is none. A closed session is gone.
  HubSession* LookUpSession(const char* id);
  /// The module's own session; see own_session_id. Throws Error while that is not known.
  HubSession& OwnSession();

  /// The balance of that name for the own session's player and currency, made when it is missing.
  Balance& NamedBalance(const std::string& name);
  /// The first balance that the module makes, which is its session's. It can be filled before the module has made it.
  Balance& OwnBalance();

  /// Call before a module is made. It may then call the hub, and its session and balance become the own ones.
  void BeginModule();
  /// Call after the module is gone. Every lock, query, request or listener that it left behind breaks a rule, as does
  /// any later call.
  void EndModule();

  CallGate calls;

  std::map<std::string, std::string> settings;
  std::map<std::string, std::string> values;
  Var server_config;  ///< While it is null, GetServerConfig writes nothing.
  ConnectionMode connection_mode = ConnectionMode::Classic;
  int link_state = 1;
  int hub_state = kHubStateLoggedIn;
  std::set<std::string> fun_bonus_modules;  ///< By module code.

  std::optional<std::string> own_session_id;  ///< When it is not set, the next session that is opened.
  std::set<std::string> state_flags;          ///< Flags that stay raised when read, besides all "status.*".
  std::string session_id_prefix = "session";  ///< New ids are this and a number, cut to the buffer.
  std::vector<SentPacket> sent_packets;
  /// How many packets ReceivePacket has handed out, by session. A count and not a list, so that a long play keeps one
  /// entry a session however many packets it takes.
  std::map<std::string, std::uint64_t> received_from;
  /// The session of the last packet that ReceivePacket handed out; empty before the first.
  std::string last_received_from;

  std::optional<std::string> current_player;             ///< When it is not set, the own session's.
  std::map<std::string, std::string> player_properties;  ///< Of the current player.
  std::map<BalanceKey, Balance> balances;
  std::map<std::string, Jackpot> jackpots;  ///< By key.

  std::map<std::string, UrlPack> url_packs;  ///< By name. A query for any other fails.
  std::map<int, InfoBar> info_bars;
  RequestPoller poller;
  Promotions promotions;
  LobbyDatabase lobby;

  /// Runs inside ProcessMessageXml, where a real hub shows "window_responsiblegaming".
  std::function<void(const std::string& xml)> on_message_xml;

  void Lock() override;
  void Unlock() override;

  int GetSetting(const char* name, const char** value) override;
  int GetValue(const char* name, int argument, const char** value) override;
  int SetValue(const char* name, int argument, const char* value) override;
  int GetServerConfig(const IQMVar** config) override;

  int OpenSession(const char* session_id, const IQMVar& session_values) override;
  int CloseSession(const char* session_id) override;
  int FindSession(const char* session_id, ISession** session) override;
  int GetSessionIds(const char** ids, int capacity) override;
  int CreateSessionId(char* buffer) override;
  int UpdateSessionVars(const char* session_id, const IQMVar& session_values) override;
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
  struct UrlQuery {
    std::string name;
    const UrlPackData* request = nullptr;
    int polls = 0;
    UrlPackData answer;
  };

  static int Result(bool succeeded) { return succeeded ? kHubOk : kHubFailed; }
  /// Writes the text of `key`, when the map has it.
  static int HandOut(const std::map<std::string, std::string>& texts, const char* key, const char** value);

  /// Admits a call that has an effect, and records it.
  template <typename... Arguments>
  bool Effect(std::string_view operation, const Arguments&... arguments) {
    if (!calls.Admit(operation)) return false;
    calls.transcript().Record("hub", operation, arguments...);
    return true;
  }

  /// Effect for a call on a session; null when the call fails or there is no such session.
  template <typename... Arguments>
  HubSession* SessionEffect(std::string_view operation, const char* session_id, const Arguments&... arguments) {
    return Effect(operation, session_id, arguments...) ? LookUpSession(session_id) : nullptr;
  }

  const char* CurrentPlayer();
  Balance* LookUpBalance(const char* player, const char* currency, const char* name);
  Jackpot* LookUpJackpot(const char* key, GameMode mode);
  Jackpot::Instance* LookUpInstance(const char* key, std::int64_t instance, GameMode mode);
  /// Breaks a rule when the query is not open.
  UrlQuery* LookUpQuery(int query_id);

  std::list<HubSession> sessions_;
  int last_session_number_ = 0;
  std::unique_ptr<CGSPacketIn> received_packet_;
  std::optional<BalanceKey> own_balance_key_;
  Balance opening_balance_;
  std::map<int, UrlQuery> url_queries_;
  int last_query_id_ = 0;
  Listener tracker_;
  Listener second_tracker_;
  Listener observer_;
  Listener reporter_;
};

}  // namespace vendrel::sandbox
