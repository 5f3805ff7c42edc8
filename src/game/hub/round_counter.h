#pragma once

#include "vendrel/game_round_info.h"
#include "vendrel/graph_object.h"

namespace vendrel {

class CBaseHubGame;

/// An empty record of a round that starts now.
CGameRoundInfo MakeGameRoundInfo();

/// Counts the rounds that the player finishes in this module, and shows them beside the hub's own count in the skin's
/// "edit_roundcount". Host thread only.
class CGameRoundCounter {
 public:
  explicit CGameRoundCounter(CBaseHubGame& game) : game_(game) {}

  /// The tick's turn. Always kNotHandled.
  int OnRound(const IGraphObject* source, const IQMVar& param);
  /// The finished rounds; -1 while that is not known.
  int GetCount() const { return rounds_; }

 private:
  static constexpr int kUnknown = -1;

  /// The hub's count of the session's rounds, or the last one read when the hub has none.
  int ReadHubRounds() const;

  CBaseHubGame& game_;
  bool in_round_ = false;
  int rounds_ = kUnknown;
  int hub_rounds_ = kUnknown;
};

}  // namespace vendrel
