#pragma once

#include <cstdint>
#include <string>

#include "core/numbers.h"

namespace vendrel {

/// The sub-balance that holds a real-money amount as the platform last reported it.
inline constexpr char kBalanceAbsolute[] = "(balance_absolute)";
/// The sub-balance that turns from 0 to 1 with the platform's first report.
inline constexpr char kBalanceReceived[] = "(balance_received)";

/// The names of balances in the hub. A session's own may be followed by "-" and the session id.
inline constexpr char kFunBonusBalanceName[] = "funbonus";
inline constexpr char kPlatformBalanceName[] = "openapi";
inline constexpr char kWindowBalanceName[] = "window";

/// The player's money in a session, in minor units. Host thread only.
class IBalance {
 public:
  /// The amount that the player has now.
  virtual std::int64_t GetBalance() = 0;
  /// Adds a signed amount; a debit is negative.
  virtual void Add(std::int64_t delta) = 0;
  /// Add of the negated amount.
  virtual void Subtract(std::int64_t amount) { Add(SaturatingSubtract(0, amount)); }
  /// The currency code.
  virtual std::string GetCurrency() = 0;
  /// A named part of the balance; 0 when there is none.
  virtual std::int64_t GetSubBalance(const std::string& name) = 0;
  /// Adds a signed amount to a named part. False on failure.
  virtual bool AddSubBalance(const std::string& name, std::int64_t delta) = 0;
  /// While on, a real-money balance reports the amount that it had when the freeze began.
  virtual void Freeze(bool on) = 0;
  /// Makes later operations use another balance of the hub. Only the hub's own balance heeds it.
  virtual void SetBalanceName(const std::string& name) = 0;
  /// Whether the balance belongs to a real-money session.
  virtual bool IsRealMoney() = 0;
  virtual ~IBalance() = default;
};

/// The base of a balance that is stacked on another: it forwards what the derived class does not override.
/// Subtract arrives at the decorator's own Add, and SetBalanceName is ignored.
class CBalanceDecorator : public IBalance {
 public:
  std::int64_t GetBalance() override { return inner_.GetBalance(); }
  void Add(std::int64_t delta) override { inner_.Add(delta); }
  std::string GetCurrency() override { return inner_.GetCurrency(); }
  std::int64_t GetSubBalance(const std::string& name) override { return inner_.GetSubBalance(name); }
  bool AddSubBalance(const std::string& name, std::int64_t delta) override { return inner_.AddSubBalance(name, delta); }
  void Freeze(bool on) override { inner_.Freeze(on); }
  void SetBalanceName(const std::string&) override {}
  bool IsRealMoney() override { return inner_.IsRealMoney(); }

 protected:
  /// `inner` must outlive the decorator.
  explicit CBalanceDecorator(IBalance& inner) : inner_(inner) {}

  IBalance& inner() const { return inner_; }

 private:
  IBalance& inner_;
};

}  // namespace vendrel
