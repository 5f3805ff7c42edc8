#pragma once

// The codes of the error texts that the hub game shows on its own account. The text of code N is the setting
// "errormessage_N".

namespace vendrel {

/// The module cannot close in the middle of a round.
inline constexpr int kErrorRoundInProgress = 520;
/// That is only possible when playing for real money.
inline constexpr int kErrorRealMoneyOnly = 521;
/// The server has shut the game down.
inline constexpr int kErrorGameShutDown = 10026;

}  // namespace vendrel
