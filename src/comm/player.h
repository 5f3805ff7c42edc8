#pragma once

#include <string>

#include "comm/hub_balance.h"

namespace vendrel {

/// The player of a session. Host thread only. What is not known reads as the empty text.
class IPlayer {
 public:
  virtual std::string GetPlayerCode() = 0;
  virtual std::string GetNickname() = 0;
  /// The login password. Never log it.
  virtual std::string GetPassword() = 0;
  /// Whether the player's "playertype" is 1.
  virtual bool IsPlayerType1() = 0;
  virtual std::string GetVipLevel() = 0;
  /// The player's money in this session. It lives as long as the player.
  virtual IBalance& GetBalance() = 0;
  virtual ~IPlayer() = default;
};

/// A player whose properties and balance the hub keeps.
class CHubPlayer final : public IPlayer {
 public:
  /// Makes the balance in the hub unless it exists.
  CHubPlayer(const CHub& hub, const std::string& player_code, const std::string& currency,
             const std::string& balance_name, bool real_money);

  std::string GetPlayerCode() override { return player_code_; }
  std::string GetNickname() override { return GetProperty("nickname"); }
  std::string GetPassword() override { return GetProperty("password"); }
  bool IsPlayerType1() override { return StringToInt(GetProperty("playertype")) == 1; }
  std::string GetVipLevel() override { return GetProperty("viplevel"); }
  IBalance& GetBalance() override { return balance_; }

  /// Empty when the hub does not have it.
  std::string GetProperty(const std::string& key) const;

 private:
  CHubHandle* services_;
  CHubBalance balance_;
  std::string player_code_;
};

}  // namespace vendrel
