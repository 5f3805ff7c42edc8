#pragma once

#include <cstdint>

#include "comm/balance.h"

namespace vendrel {

/// The outermost balance of a game: it holds an amount back during a round. A positive reserve has been taken out of
/// the inner balance already; a negative one is owed to the player and paid when the round is settled.
/// GetBalance is the inner balance's amount and takes no account of the reserve. Host thread only.
class CReserveBalance : public CBalanceDecorator {
 public:
  /// `inner` must outlive this balance.
  explicit CReserveBalance(IBalance& inner) : CBalanceDecorator(inner) {}
  CReserveBalance(const CReserveBalance&) = delete;
  CReserveBalance& operator=(const CReserveBalance&) = delete;
  /// Gives back what is still held.
  ~CReserveBalance() override;

  void Subtract(std::int64_t amount) override { inner().Subtract(amount); }
  /// Also notes the reserve as it stands; see GetFrozenReserve.
  void Freeze(bool on) override;

  /// Changes the reserve by a signed amount. False, with nothing changed, when the reserve would overflow or when,
  /// without `force`, the inner balance does not cover it.
  virtual bool Reserve(std::int64_t amount, bool force);
  /// Ends the round: what is held is spent, what is owed is paid.
  virtual void Settle();
  /// Calls the round off: what is held is given back, what is owed is dropped.
  virtual void Release();
  /// Forgets the round and ends a freeze. Moves no money, and leaves the inner part "(reserved)" as it is.
  void Reset();

  std::int64_t GetReserved() const { return reserve_; }
  IBalance& GetInner() const { return inner(); }
  /// Changes the reserve and the inner part "(reserved)" without moving money.
  void AdjustReserve(std::int64_t delta);

  bool IsFrozen() const { return frozen_; }
  /// The reserve when the freeze began, plus what was added to it since; 0 when not frozen.
  std::int64_t GetFrozenReserve() const { return frozen_reserve_; }
  void AddToFrozenReserve(std::int64_t amount);

 private:
  /// Pays `payment`, if positive, into the inner balance and clears the reserve. Does nothing outside a round.
  void EndRound(std::int64_t payment);

  std::int64_t reserve_ = 0;
  std::int64_t frozen_reserve_ = 0;
  bool active_ = false;  ///< A reservation was made since the last round ended.
  bool frozen_ = false;
};

}  // namespace vendrel
