#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sandbox/hub/call_gate.h"
#include "vendrel/hub_objects.h"
#include "vendrel/packet.h"
#include "vendrel/session.h"

namespace vendrel::sandbox {

/// The fields of a packet.
using Fields = std::vector<std::string>;

Fields FieldsOf(const CGSPacket& packet);

/// The rounds that a session has played.
class GameStatistics final : public IGameStatistics {
 public:
  struct Round {
    std::int64_t bet = 0;
    std::int64_t win = 0;
  };

  std::int64_t GetBetTotal(int) override { return SumLast(rounds.size()).bet; }
  std::int64_t GetWinTotal(int) override { return SumLast(rounds.size()).win; }
  int GetGameCount() override { return static_cast<int>(rounds.size()); }
  /// The payout ratio is wins over bets, and 0 without bets.
  void SumLastGames(int count, std::int64_t* bets, std::int64_t* wins, float* payout) override;

  std::vector<Round> rounds;

 private:
  Round SumLast(std::size_t count) const;
};

/// A session as the hub keeps it. The data members are for tests and scenarios to set and to look at.
class HubSession final : public ISession {
 public:
  HubSession(CallGate& gate, const std::string& id);

  const std::string& id() const { return id_; }
  /// Adds a packet to the queue that ReceivePacket serves.
  void QueuePacket(const Fields& fields);
  /// Adds a remote-control packet.
  void QueuePendingPacket(const Fields& fields);

  const char* GetSessionId() override { return Read("sessionid").GetString(); }
  const char* GetPlayerCode() override { return Read("playercode").GetString(); }
  const char* GetCurrency() override { return Read("currency").GetString(); }
  const char* GetBalanceType() override { return Read("balancetype").GetString(); }
  GameMode GetGameMode() override { return static_cast<GameMode>(Read("gamemode").GetInt()); }
  bool IsAnonymous() override { return Read("gamemode_anonymous").GetInt() != 0; }
  bool IsOnline() override;
  int GetSessionType() override { return Read("sessiontype").GetInt(); }
  const char* GetLiveTableName() override { return Read("livetablename").GetString(); }
  const char* GetGameTableName() override { return Read("gametablename").GetString(); }
  const char* GetModuleName() override { return Read("modulename").GetString(); }
  const char* GetModuleCode() override { return Read("modulecode").GetString(); }
  const char* GetModuleExitTo() override { return Read("moduleexitto").GetString(); }
  const IQMVar& GetModuleExitToData() override { return Read("moduleexittodata"); }
  const char* GetModuleWindow() override { return Read("modulewindow").GetString(); }
  std::int64_t GetMinBet() override { return Read("minbet").GetInt64(); }
  std::int64_t GetMaxBet() override { return Read("maxbet").GetInt64(); }
  std::int64_t GetMinPosBet() override { return Read("minposbet").GetInt64(); }
  std::int64_t GetMaxPosBet() override { return Read("maxposbet").GetInt64(); }
  const char* GetCustom(const char* name) override { return Read("custom").FindChild(name).GetString(); }
  const IQMVar& GetVars() override;

  Var values;
  std::set<std::string> flags;  ///< The raised ones.
  std::deque<CGSPacketIn> packets;
  std::deque<CGSPacketOut> pending_packets;
  GameStatistics statistics;
  std::optional<bool> idle_closing;  ///< What the last SignalIdle said.

 private:
  const IQMVar& Read(const char* key) { return GetVars().FindChild(key); }

  CallGate& gate_;
  std::string id_;
};

}  // namespace vendrel::sandbox
