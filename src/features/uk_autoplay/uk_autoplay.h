#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "comm/balance.h"
#include "core/telling.h"
#include "vendrel/events.h"
#include "vendrel/graph_object.h"

namespace vendrel {

class CBaseHubGame;

/// The shared flag that says that the game has a progressive jackpot.
inline constexpr char kGameIsProgressiveFlag[] = "flagGameIsProgressive";

/// When autoplay is to stop. Amounts are in minor units.
struct AutoplayLimits {
  std::int64_t loss = 0;
  std::int64_t single_win = 0;  ///< 0 is no limit.
  bool stop_on_jackpot = false;
};

/// The autoplay limits' place in the chain of balances. It counts nothing, as the game enforces the limits.
class CBalanceUKAutoplay final : public CBalanceDecorator {
 public:
  explicit CBalanceUKAutoplay(IBalance& inner) : CBalanceDecorator(inner) {}

  void Subtract(std::int64_t amount) override { inner().Subtract(amount); }
};

/// Asks for the limits that a player must set before autoplay in a real-money slot game, and hands them to the game's
/// movie. Host thread only.
class CUKAutoplay {
 public:
  /// Null unless this is a real-money slot game whose skin has the dialog. `inner` must outlive the result.
  static std::unique_ptr<CUKAutoplay> Create(CBaseHubGame& game, IBalance& inner);

  CUKAutoplay(const CUKAutoplay&) = delete;
  CUKAutoplay& operator=(const CUKAutoplay&) = delete;

  int OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param);
  /// Opens the dialog with empty fields.
  void ShowLimitsDialog();

  /// What the player last confirmed.
  const AutoplayLimits& limits() const { return limits_; }
  IBalance& balance() { return balance_; }

 private:
  struct AmountField;

  CUKAutoplay(CBaseHubGame& game, IBalance& inner);

  /// The typed amount, or nothing after telling the player what is wrong with it.
  std::optional<std::int64_t> ReadAmount(const AmountField& field);
  /// Disabling also empties the field.
  void EnableSingleWinField(bool enabled);

  int Confirm(const IGraphObject* source, const IQMVar& param);
  /// The dialog closes and the movie hears of the limits; when that runs out of memory, the next tick tells again.
  void TellLimitsSet();
  int OnTimer(const IGraphObject* source, const IQMVar& param);
  int Exit(const IGraphObject* source, const IQMVar& param);
  int OnSingleWinCheck(const IGraphObject* source, const IQMVar& param);

  CBaseHubGame& game_;
  CDueTelling told_;
  AutoplayLimits limits_;
  CBalanceUKAutoplay balance_;
};

}  // namespace vendrel
