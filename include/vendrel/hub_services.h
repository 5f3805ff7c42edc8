#pragma once

#include <cstddef>
#include <cstdint>

#include "vendrel/session.h"
#include "vendrel/var.h"

namespace vendrel {

class CGSPacket;
class CGSPacketIn;
class IDialogObserver;
class IEventTracker;
class IGameStatistics;
class IHubPromotions;
class IHubRequestPoller;
class IInfoBarItem;
class ILobbyDatabase;
class IObjectReporter;
struct CGameRoundInfo;
struct UrlPackData;

/// The result of a hub call that succeeded. Any other value is a failure, which leaves the out parameters alone.
inline constexpr int kHubOk = 0;
/// The result of IHubServices::GetUrlPack while the answer is outstanding.
inline constexpr int kUrlPackPending = 1;
/// The result of IHubServices::GetHubState while a player is logged in and the session's duration runs.
inline constexpr int kHubStateLoggedIn = 3;
/// The jackpot instance that stands for a jackpot's single value.
inline constexpr std::int64_t kSingleJackpotInstance = -1;
/// The bytes that IHubServices::CreateSessionId may write.
inline constexpr std::size_t kSessionIdBufferSize = 32;
/// The kinds of line that IHubServices::WriteExternalLog knows. The module's own lines are of the game's kind; a movie
/// may ask for the other.
inline constexpr int kExternalLogOther = 1;
inline constexpr int kExternalLogGame = 2;

/// How the hub talks to the casino. Any value but Platform counts as classic.
enum class ConnectionMode : int { Classic = 1, Platform = 2 };

/// The hub library: the module's only way to the casino's servers. Valid until that library is unloaded.
///
/// The module calls it on the host thread. The hub copies what it keeps of an argument. Texts, trees, packets and
/// objects that it hands out stay the hub's: the module reads or copies them before it lets go of the lock. Unless said
/// otherwise, an int result is kHubOk or a failure. Amounts are in minor units.
class IHubServices {
 public:
  /// Takes the hub's lock. The thread that holds it may take it again.
  virtual void Lock() = 0;
  /// Gives back one level of the lock.
  virtual void Unlock() = 0;

  /// The text of a hub setting; fails when there is none.
  virtual int GetSetting(const char* name, const char** value) = 0;
  /// The text of a value that all modules share, such as "sounds"; fails when there is none.
  virtual int GetValue(const char* name, int argument, const char** value) = 0;
  /// Sets a shared value.
  virtual int SetValue(const char* name, int argument, const char* value) = 0;
  /// The client's server configuration. The hub may leave `config` alone even when it succeeds.
  virtual int GetServerConfig(const IQMVar** config) = 0;

  /// Registers a session with its values. Needs no lock.
  virtual int OpenSession(const char* session_id, const IQMVar& values) = 0;
  /// Ends a session.
  virtual int CloseSession(const char* session_id) = 0;
  /// The hub's object for a session; fails for an unknown id.
  virtual int FindSession(const char* session_id, ISession** session) = 0;
  /// Writes at most `capacity` ids and returns the number of all sessions.
  virtual int GetSessionIds(const char** ids, int capacity) = 0;
  /// Writes an unused id into a buffer of kSessionIdBufferSize bytes. Needs no lock.
  virtual int CreateSessionId(char* buffer) = 0;
  /// Merges values into a session's, at every depth. Needs no lock.
  virtual int UpdateSessionVars(const char* session_id, const IQMVar& values) = 0;
  /// Whether a flag is raised. Reading lowers it, except for flags that describe a state.
  virtual int GetSessionFlag(const char* session_id, const char* name, bool* raised) = 0;
  /// Raises a flag.
  virtual int SetSessionFlag(const char* session_id, const char* name) = 0;
  /// Tells the hub that the session awaits the server's answer `code` within the time-out.
  virtual int PostRequest(const char* session_id, const std::int64_t* value, int code, int timeout_seconds) = 0;
  /// Tells the hub that the session is between rounds, and whether it is closing.
  virtual int SignalIdle(const char* session_id, bool closing) = 0;
  /// Adds a finished round to the session's history.
  virtual int SetGameRecord(const char* session_id, const CGameRoundInfo& record) = 0;
  /// What the session has played. The hub may write null even when it succeeds.
  virtual int GetGameStatistics(const char* session_id, IGameStatistics** statistics) = 0;

  /// Sends a packet for a session; with a null id, to the platform.
  virtual int SendPacket(const char* session_id, const CGSPacket& packet) = 0;
  /// Takes the session's next packet off its queue; fails when none waits. Valid until the next call.
  virtual int ReceivePacket(const char* session_id, const CGSPacketIn** packet) = 0;
  /// The session's next remote-control packet, which stays pending; fails when none waits.
  virtual int GetPendingPacket(const char* session_id, const CGSPacket** packet) = 0;
  /// Drops the packet that GetPendingPacket gave.
  virtual int ClearPendingPacket(const char* session_id) = 0;

  /// A property of a player, such as "nickname"; fails when there is none.
  virtual int GetPlayerProperty(const char* player, const char* key, const char** value) = 0;
  /// The code of the player who is logged in; null counts as empty.
  virtual const char* GetCurrentPlayerCode() = 0;
  /// Makes a balance of 0 unless it exists. Needs no lock.
  virtual int CreateBalance(const char* player, const char* currency, const char* name) = 0;
  /// Fails for an unknown balance, as do the four operations after it.
  virtual int GetBalance(const char* player, const char* currency, const char* name, std::int64_t* amount) = 0;
  /// Adds a signed amount.
  virtual int AddToBalance(const char* player, const char* currency, const char* name, std::int64_t delta) = 0;
  /// A named part of a balance.
  virtual int GetSubBalance(const char* player, const char* currency, const char* name, const char* part,
                            std::int64_t* amount) = 0;
  /// Adds a signed amount to a part, which starts at 0.
  virtual int AddToSubBalance(const char* player, const char* currency, const char* name, const char* part,
                              std::int64_t delta) = 0;
  /// Adds a signed amount to a balance and, in the same step, the listed amounts to its parts.
  virtual int TransferBalance(const char* player, const char* currency, const char* name, std::int64_t delta,
                              int part_count, const char* const* parts, const std::int64_t* part_deltas) = 0;

  /// The amount that an instance starts from and its present value; fails when it does not exist. `value` may be null.
  virtual int GetJackpotValue(const char* key, std::int64_t instance, GameMode mode, std::int64_t* base,
                              std::int64_t* value) = 0;
  /// Sets an instance's value; fails when it does not exist.
  virtual int SetJackpotValue(const char* key, std::int64_t instance, GameMode mode, std::int64_t value) = 0;
  /// Makes an instance that starts from `base`.
  virtual int CreateJackpotValue(const char* key, std::int64_t instance, GameMode mode, std::int64_t base) = 0;
  /// Writes at most `capacity` instances and returns the number of all.
  virtual int GetJackpotInstances(const char* key, GameMode mode, int capacity, std::int64_t* instances) = 0;
  /// The largest bet that counts for a jackpot; 0 for an unknown one.
  virtual std::int64_t GetJackpotMaxBet(const char* key) = 0;
  /// Records the player's bet for a calculable jackpot.
  virtual int SetJackpotBet(const char* session_id, const char* key, std::int64_t bet) = 0;

  /// Starts a query for a named pack. The request must live until ReleaseUrlPack, which every written id goes to.
  virtual int RequestUrlPack(const char* name, const UrlPackData* request, int* query_id) = 0;
  /// The answer, valid until ReleaseUrlPack; kUrlPackPending while there is none yet.
  virtual int GetUrlPack(int query_id, const UrlPackData** pack) = 0;
  /// Ends a query, answered or not.
  virtual int ReleaseUrlPack(int query_id) = 0;

  /// Needs no lock.
  virtual ConnectionMode GetConnectionMode() = 0;
  /// 1 or more when the hub is online and can answer URL-pack queries.
  virtual int GetLinkState() = 0;
  /// How far the login has come; see kHubStateLoggedIn.
  virtual int GetHubState() = 0;
  /// Whether the player has a fun bonus for a module, or for any when the code is null. The module passes 1 for `kind`.
  virtual bool GetFunBonusState(const char* module_code, int kind) = 0;

  /// Shows a message or dialog in the client's own window.
  virtual int ShowMessage(const char* text, const IQMVar& params) = 0;
  /// Opens the login window.
  virtual int OpenLogin() = 0;
  /// Asks for a new login: {"forced", "login": {"mode", ...}}.
  virtual int RequestLogin(const IQMVar& request) = 0;
  /// Opens the online support.
  virtual int OpenOnlineSupport() = 0;
  /// Opens the options dialog.
  virtual int OpenOptions(const IQMVar& request) = 0;
  /// Greys the hub's own view, for a game that does not play for real money.
  virtual int SetGrayed(bool grayed) = 0;
  /// Hands over a responsible-gaming error of the platform as JSON. Needs no lock.
  virtual int ProcessServerMessage(const char* json) = 0;
  /// Shows a message of the messaging system in "window_responsiblegaming".
  virtual int ProcessMessageXml(const char* xml) = 0;
  /// Has the lobby carry out a command, such as opening the game {"code"}.
  virtual int ForwardCommand(const IQMVar& command) = 0;
  /// Reports that the session met an error that ends it, and whether the game closes.
  virtual int ReportText(const char* session_id, bool close_game) = 0;
  /// Adds a line to the external game log; `kind` is kExternalLogGame or kExternalLogOther.
  virtual int WriteExternalLog(int kind, const char* line, const char* detail, const IQMVar& params) = 0;

  /// The messages of an info bar; fails when it has none.
  virtual int GetInfoBarItem(int bar, IInfoBarItem** item) = 0;
  /// Drops the bar's present item.
  virtual int DismissInfoBarItem(int bar) = 0;

  // Each of these is null when the client has no such service.
  virtual ILobbyDatabase* GetLobbyDatabase() = 0;
  virtual IHubRequestPoller* GetRequestQueue() = 0;
  virtual IEventTracker* GetTracker() = 0;
  virtual IEventTracker* GetSecondTracker() = 0;
  virtual IDialogObserver* GetDialogObserver() = 0;
  virtual IObjectReporter* GetObjectReporter() = 0;
  virtual IHubPromotions* GetPromotions() = 0;

  // Services for other modules. This one never calls them, so they only hold their slots.
  virtual void GetGameHistoryInfo() {}
  virtual void GetModuleDirectory() {}
  virtual void GetMessenger() {}
  virtual void ReportModuleState() {}
  virtual void SetPlayMoneyMode() {}

 protected:
  ~IHubServices() = default;
};

/// The hub library's export. A module calls it once, on the host thread.
using HubServicesFunction = IHubServices* (*)();
inline constexpr char kHubServicesExport[] = "HubServices";

}  // namespace vendrel
