#pragma once

#include "core/var.h"
#include "vendrel/session.h"

namespace vendrel {

/// The name of this module, and of the window that shows its account page.
inline constexpr char kOwnModuleName[] = "vendrel";

/// A session read from the module's own copy of a tree of session values. Texts and trees live as long as the object.
class CSession final : public ISession {
 public:
  explicit CSession(const IQMVar& values) : values_(values) {}

  const char* GetSessionId() override { return Text("sessionid"); }
  const char* GetPlayerCode() override { return Text("playercode"); }
  const char* GetCurrency() override { return Text("currency"); }
  const char* GetBalanceType() override { return Text("balancetype"); }
  GameMode GetGameMode() override { return static_cast<GameMode>(values_.FindChild("gamemode").GetInt()); }
  bool IsAnonymous() override { return values_.FindChild("gamemode_anonymous").GetInt() != 0; }
  bool IsOnline() override;
  int GetSessionType() override { return values_.FindChild("sessiontype").GetInt(); }
  const char* GetLiveTableName() override { return Text("livetablename"); }
  const char* GetGameTableName() override { return Text("gametablename"); }
  const char* GetModuleName() override { return Text("modulename"); }
  const char* GetModuleCode() override { return Text("modulecode"); }
  const char* GetModuleExitTo() override { return Text("moduleexitto"); }
  const IQMVar& GetModuleExitToData() override { return values_.FindChild("moduleexittodata"); }
  const char* GetModuleWindow() override { return Text("modulewindow"); }
  std::int64_t GetMinBet() override { return Amount("minbet"); }
  std::int64_t GetMaxBet() override { return Amount("maxbet"); }
  std::int64_t GetMinPosBet() override { return Amount("minposbet"); }
  std::int64_t GetMaxPosBet() override { return Amount("maxposbet"); }
  const char* GetCustom(const char* name) override { return values_.FindChild("custom").FindChild(name).GetString(); }
  const IQMVar& GetVars() override { return values_; }

 private:
  const char* Text(const char* key) const { return values_.FindChild(key).GetString(); }
  std::int64_t Amount(const char* key) const { return values_.FindChild(key).GetInt64(); }

  CQMVar values_;
};

/// The rule behind ISession::IsOnline, applied to the session's game mode and anonymity.
bool PlaysOnline(ISession& session);

}  // namespace vendrel
