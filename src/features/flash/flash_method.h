#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/numbers.h"
#include "core/var.h"

// The methods that a movie calls in the module. Each family has a file in methods/, with one function to a method and
// a table of them:
//
//     void GetNickname(FlashCall& call) { call.answer = call.game.GetSession().GetPlayer().GetNickname(); }
//
//     constexpr FlashMethod kMethods[] = {
//         {"dlGetNickname", GetNickname, FlashStage::Early},
//         {"dlSetOption", SetOption},
//     };
//
// Arguments and answers may hold the client's secret: never log them.

namespace vendrel {

class CBaseHubGame;
class CFlashMiniGame;
struct FlashState;

/// One call from the movie, for as long as its handler runs. An argument that is missing or of another kind reads as
/// the empty text or 0.
struct FlashCall {
  int Count() const { return args.GetChildCount(); }
  const IQMVar& Tree(int index) const { return args.FindChildAt(index); }
  /// A number that comes where a text is read stands for its exact digits (VarToExactText), so that whoever reads an
  /// amount from the text finds the number's value.
  std::string Text(int index) const { return VarToExactText(Tree(index)); }
  int Int(int index) const { return Tree(index).GetInt(); }
  std::int64_t Int64(int index) const { return Tree(index).GetInt64(); }
  /// Money as movies pass it. A number reads as its value, cut toward zero (the nearest limit beyond the range, 0 for
  /// a NaN); anything else as the number at the start of its text, 0 when there is none.
  std::int64_t Amount(int index) const;

  CFlashMiniGame& mini_game;
  FlashState& state;
  CBaseHubGame& game;
  const IQMVar& args;
  /// What the movie gets when the handler returns. It starts as the default of the method's stage.
  CQMVar answer;
  /// Set by a handler whose feature the game lacks: the movie gets no answer, as for an unknown method.
  bool declined = false;
};

/// When a method is looked for, which also gives its default answer.
enum class FlashStage {
  Early,  ///< Before the table balance is offered the call. The default answer is the empty value.
  Late,   ///< After that. The default answer is 1.
};

/// One row of a family's table.
struct FlashMethod {
  std::string_view name;  ///< Compared exactly.
  void (*handler)(FlashCall& call);
  FlashStage stage = FlashStage::Late;
};

using FlashMethods = std::span<const FlashMethod>;

// The families. The dispatcher lists them all.
FlashMethods TrafficMethods();  ///< Packets, platform messages, sessions and reports.
FlashMethods BalanceMethods();  ///< The balance, stakes and bet limits.
FlashMethods LimitMethods();    ///< Slot and autoplay limits, and jackpot tickers.
FlashMethods ValueMethods();    ///< Texts, settings and stored values.
FlashMethods DialogMethods();   ///< Dialogs and game areas.
FlashMethods PopupMethods();    ///< The info bar, the tooltip, notifications and other pop-ups.
FlashMethods HubMethods();      ///< The hub's actions and the movie's state.
FlashMethods BonusMethods();    ///< The bonus panels and the end of a promotion banner.

/// Runs the method of a call {"method", "args"} and hands its answer to the movie. An unknown method, and one that the
/// table balance takes, gets no answer.
void OnFlashMethodCall(CFlashMiniGame& mini_game, const IQMVar& call);

}  // namespace vendrel
