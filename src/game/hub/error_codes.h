#pragma once

// The codes of the error texts that the hub game shows on its own account. The text of code N is the setting
// "errormessage_N".

#include <cstdint>
#include <string>
#include <string_view>

#include "core/numbers.h"

namespace vendrel {

/// What the name of every error text's setting begins with.
inline constexpr std::string_view kErrorTextPrefix = "errormessage_";

/// The name of the setting that holds the text of an error code.
inline std::string ErrorTextKey(std::int64_t code) {
  return std::string(kErrorTextPrefix) + Int64ToString(code);
}

/// The general error, also for a hub that is not online.
inline constexpr int kErrorSystem = 6;
/// A deposit of fun money was booked; the detail is the new balance.
inline constexpr int kMessageDepositDone = 505;
/// The module cannot close in the middle of a round.
inline constexpr int kErrorRoundInProgress = 520;
/// That is only possible when playing for real money.
inline constexpr int kErrorRealMoneyOnly = 521;
/// The amount that the player gave cannot be used.
inline constexpr int kErrorInvalidAmount = 527;
/// That is not possible offline.
inline constexpr int kErrorOnlineOnly = 612;
/// The page has no address, or cannot be opened.
inline constexpr int kErrorPageNotFound = 644;
/// The password cannot be changed while a game is open.
inline constexpr int kErrorGameIsOpen = 682;
/// Full screen hides the side bar, and with it the tournaments.
inline constexpr int kMessageTournamentHidden = 976;
/// The slot limits need a session time.
inline constexpr int kErrorNoSessionTime = 977;
/// The loss limit is more than the player has.
inline constexpr int kErrorLossLimitAboveBalance = 980;
/// The server has shut the game down.
inline constexpr int kErrorGameShutDown = 10026;
/// No more than the amount [1] can be brought to one table session.
inline constexpr int kErrorBringLimit = 10028;
/// The player does not have what was to be brought to the table.
inline constexpr int kErrorTransferLowBalance = 10029;
/// No error: the transfer to the table was made, under the regulator's code [1].
inline constexpr int kTransferConfirmation = 10030;

}  // namespace vendrel
