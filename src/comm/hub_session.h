#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "comm/hub_parts.h"
#include "comm/player.h"
#include "core/var.h"
#include "host/text_arg.h"
#include "vendrel/session.h"

namespace vendrel {

class CGSPacket;
class CGSPacketIn;
class CHub;
class CHubStatistics;
struct CGameRoundInfo;

/// The time-out that asks CHubSession::PostRequest for its default.
inline constexpr int kDefaultRequestTimeout = -1;

/// The session's custom value that says which money the lobby chose to play with, and two of its values.
inline constexpr char kBalanceModeKey[] = "game_balance_mode";
inline constexpr std::string_view kBalanceModeReal = "0";
inline constexpr std::string_view kBalanceModeFunBonus = "1";

/// The flag of a game that resumes a round broken off. Reading it lowers it; a reader that leaves it for the game
/// raises it again.
inline constexpr char kBrokenGameFlag[] = "brokengame";
/// The state flag that says whether online support is at hand.
inline constexpr char kOnlineSupportStatusFlag[] = "status.onlinesupport";
/// The custom value that names the page an account module is to show, and the flag that asks it to go there.
inline constexpr char kGoToPageKey[] = "gotopage";

/// The module's own session. Every value is asked of the hub anew, and all of the session's traffic passes here.
///
/// Host thread only; each operation takes the hub lock itself. A text is never null and stays valid until the same
/// getter (for GetCustom, with the same name) answers another one. A tree's children live until the next GetVars or
/// GetModuleExitToData. When the hub does not know the session, or there is no hub, texts are empty, numbers 0 and
/// every other operation fails.
class CHubSession final {
 public:
  /// Chooses the name of the session's balance and makes that balance in the hub, which must outlive the session.
  /// Asks the hub's owner for options.
  CHubSession(std::string session_id, CHub& hub);

  const char* GetSessionId() { return session_id_.c_str(); }
  const char* GetPlayerCode();
  const char* GetCurrency();
  const char* GetBalanceType();
  GameMode GetGameMode();
  bool IsAnonymous();
  bool IsOnline();
  int GetSessionType();
  const char* GetLiveTableName();
  const char* GetGameTableName();
  const char* GetModuleName();
  const char* GetModuleCode();
  const char* GetModuleExitTo();
  const IQMVar& GetModuleExitToData();
  const char* GetModuleWindow();
  std::int64_t GetMinBet();
  std::int64_t GetMaxBet();
  std::int64_t GetMinPosBet();
  std::int64_t GetMaxPosBet();
  const char* GetCustom(const char* name);
  const IQMVar& GetVars();

  /// Whether the flag is raised. Reading lowers it, except for flags that describe a state.
  bool GetFlag(const TextArg& name);
  /// Raises a flag. Like the operations below, true when the hub accepted it.
  bool SetFlag(const std::string& name);
  /// Adds a finished round to the session's history.
  bool SetGameRecord(const CGameRoundInfo& record);
  /// What the session has played, or null. The object is the hub's: the caller holds the hub lock while it uses it.
  CHubStatistics* GetStatistics();
  /// Sends a classic packet, inside a platform game command where the platform client takes it.
  bool Send(const CGSPacket& packet);
  /// Tells the hub that the session awaits the server's answer `code`.
  bool PostRequest(int code, int timeout_seconds = kDefaultRequestTimeout);
  /// PostRequest with a value of its own. A negative time-out means three minutes.
  bool PostRequestValue(std::int64_t value, int code, int timeout_seconds = kDefaultRequestTimeout);
  /// Tells the hub that the session is between rounds, and whether it is closing.
  bool SignalIdle(bool closing);
  /// The next classic packet, or null. Platform packets ahead of it go to the platform client, whose handlers may
  /// close the module; the answer is then null.
  std::unique_ptr<CGSPacketIn> ReceivePacket();
  /// Lives as long as the session.
  IPlayer& GetPlayer() { return *player_; }
  /// Merges values into the session's, at every depth.
  void UpdateVars(const IQMVar& values);
  /// The next remote-control packet, or null.
  std::unique_ptr<CGSPacketIn> TakePendingPacket();

 private:
  /// What `read` gives for the hub's session object, under the lock; a zero value when there is no such object.
  template <typename Read>
  auto Ask(Read read) const;
  /// Whether the hub answers kHubOk to `operation` for this session, under the lock.
  template <typename Operation, typename... Arguments>
  bool Tell(Operation operation, const Arguments&... arguments) const;
  /// Copies a text of the hub's session object into `slot`.
  template <typename Read>
  const char* CopyText(std::string& slot, Read read) const;

  std::string ChooseBalanceName();

  CHub& hub_;
  std::string session_id_;
  CQMVar values_;
  struct {
    std::string player_code, currency, balance_type, live_table_name, game_table_name;
    std::string module_name, module_code, module_exit_to, module_window;
    std::map<std::string, std::string> custom;
  } texts_;
  std::unique_ptr<IPlayer> player_;
};

/// Sets one of the session's custom values, which GetCustom reads back.
void SetSessionCustom(CHubSession& session, const std::string& key, const std::string& value);

/// Marks the session's shutdown as forced, so that nothing holds the coming close back.
void MarkForcedShutdown(CHubSession& session);

/// Takes the next packet of any session off the hub's queue, as it is; null when none waits or `services` is null.
std::unique_ptr<CGSPacketIn> FetchHubPacket(CHubHandle* services, const std::string& session_id);

}  // namespace vendrel
