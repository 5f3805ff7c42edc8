#pragma once

#include <cstdint>

#include "vendrel/var.h"

namespace vendrel {

/// The money that a session plays with. Any other value counts as offline.
enum class GameMode : int { Offline = 0, Fun = 1, Real = 2 };

/// The values of one game window's connection to the casino. Both the hub and the module implement it.
///
/// Host thread only, and on the hub's objects only under the hub lock. A missing value reads as the empty text or 0.
/// Texts and trees are the session's and are to be copied at once. Bets are in minor units.
class ISession {
 public:
  /// "sessionid"
  virtual const char* GetSessionId() = 0;
  /// "playercode"
  virtual const char* GetPlayerCode() = 0;
  /// "currency"
  virtual const char* GetCurrency() = 0;
  /// "balancetype"
  virtual const char* GetBalanceType() = 0;
  /// "gamemode"
  virtual GameMode GetGameMode() = 0;
  /// "gamemode_anonymous" is not 0.
  virtual bool IsAnonymous() = 0;
  /// Real money, fun money or anonymous.
  virtual bool IsOnline() = 0;
  /// "sessiontype"
  virtual int GetSessionType() = 0;
  /// "livetablename"
  virtual const char* GetLiveTableName() = 0;
  /// "gametablename"
  virtual const char* GetGameTableName() = 0;
  /// "modulename"
  virtual const char* GetModuleName() = 0;
  /// "modulecode"
  virtual const char* GetModuleCode() = 0;
  /// "moduleexitto": the module to leave for.
  virtual const char* GetModuleExitTo() = 0;
  /// "moduleexittodata": the tree to leave with.
  virtual const IQMVar& GetModuleExitToData() = 0;
  /// "modulewindow"
  virtual const char* GetModuleWindow() = 0;
  /// "minbet"
  virtual std::int64_t GetMinBet() = 0;
  /// "maxbet"
  virtual std::int64_t GetMaxBet() = 0;
  /// "minposbet"
  virtual std::int64_t GetMinPosBet() = 0;
  /// "maxposbet"
  virtual std::int64_t GetMaxPosBet() = 0;
  /// The child of "custom" with that name.
  virtual const char* GetCustom(const char* name) = 0;
  /// All values.
  virtual const IQMVar& GetVars() = 0;
  virtual ~ISession() = default;
};

}  // namespace vendrel
