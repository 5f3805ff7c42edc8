#pragma once

#include "core/var.h"
#include "vendrel/session.h"

namespace vendrel {

/// The name of this module, and of the window that shows its account page.
inline constexpr char kOwnModuleName[] = "vendrel";

/// A session read from the module's own copy of a tree of session values. Texts and trees live as long as the object.
class CSession final {
 public:
  explicit CSession(const IQMVar& values) : values_(values) {}

  const char* GetSessionId() { return Text("sessionid"); }
  const char* GetPlayerCode() { return Text("playercode"); }
  const char* GetCurrency() { return Text("currency"); }
  const char* GetBalanceType() { return Text("balancetype"); }
  GameMode GetGameMode() { return static_cast<GameMode>(values_.FindChild("gamemode").GetInt()); }
  bool IsAnonymous() { return values_.FindChild("gamemode_anonymous").GetInt() != 0; }
  bool IsOnline();
  int GetSessionType() { return values_.FindChild("sessiontype").GetInt(); }
  const char* GetLiveTableName() { return Text("livetablename"); }
  const char* GetGameTableName() { return Text("gametablename"); }
  const char* GetModuleName() { return Text("modulename"); }
  const char* GetModuleCode() { return Text("modulecode"); }
  const char* GetModuleExitTo() { return Text("moduleexitto"); }
  const IQMVar& GetModuleExitToData() { return values_.FindChild("moduleexittodata"); }
  const char* GetModuleWindow() { return Text("modulewindow"); }
  std::int64_t GetMinBet() { return Amount("minbet"); }
  std::int64_t GetMaxBet() { return Amount("maxbet"); }
  std::int64_t GetMinPosBet() { return Amount("minposbet"); }
  std::int64_t GetMaxPosBet() { return Amount("maxposbet"); }
  const char* GetCustom(const char* name) { return values_.FindChild("custom").FindChild(name).GetString(); }
  const IQMVar& GetVars() { return values_; }

 private:
  const char* Text(const char* key) const { return values_.FindChild(key).GetString(); }
  std::int64_t Amount(const char* key) const { return values_.FindChild(key).GetInt64(); }

  CQMVar values_;
};

/// The rule behind a session's IsOnline, applied to its game mode and anonymity; the second is asked only where the
/// first does not decide.
template <typename Session>
bool PlaysOnline(Session& session) {
  const GameMode mode = session.GetGameMode();
  return mode == GameMode::Real || mode == GameMode::Fun || session.IsAnonymous();
}

}  // namespace vendrel
