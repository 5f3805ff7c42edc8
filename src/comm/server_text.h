#pragma once

#include <string>
#include <string_view>

#include "core/tags.h"

// Texts that the server sends for the player, on either protocol.

namespace vendrel {

class ICommOwner;

/// The value that hands a server text to ICommOwner::OnServerText instead of the message box.
inline constexpr std::string_view kCustomDialogKey = "customDialogID";

/// The error code that has no text: the player is told nothing.
inline constexpr int kSilentErrorCode = 129;

/// The host settings in which a reality check waits for the game's tick: 1 while one does, its text and its parameters.
inline constexpr char kScheduledCheckSetting[] = "scheduleRealityCheckDialog";
inline constexpr char kScheduledCheckTextSetting[] = "scheduleRealityCheckDialogMessage";
inline constexpr char kScheduledCheckParamsSetting[] = "scheduleRealityCheckDialogData";

/// The message box's icon for a message type in any case: "W" (warning), "E" (error) or else "I" (information).
std::string GetMessageIconCode(std::string_view type);

/// Fills in a text's tags, first from `values` and then from the game. "currency" is the session's unless the values
/// name one, and "amount" (minor units) is written as money in that currency.
std::string FormatServerText(ICommOwner& owner, std::string_view text, TagValues values);

}  // namespace vendrel
