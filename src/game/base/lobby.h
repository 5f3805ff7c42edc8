#pragma once

#include <string>
#include <string_view>

#include "core/var.h"

// Command trees, and what the module keeps in or reads from the host for the lobby. Host thread only. Once the module
// is closed nothing is queued and every text is empty.

namespace vendrel {

class IHostOwner;

/// The tree {"command", "params"} of a text such as "htcmd:deposit?amount=10&button=ok". The prefix is optional, only
/// the parameters are URL-decoded, and without any there is no "params".
CQMVar ParseHtcmd(std::string_view text);

/// Appends a copy of a command tree to the queue that the host's lobby works off.
void QueueLobbyCommand(IHostOwner& owner, const IQMVar& command);

/// The name of the game with that module code; empty when there is none. The table behind it is kept in the host and
/// made on first use.
std::string ModuleNameFromCode(IHostOwner& owner, const std::string& code);

/// The address of a path on the host's content server; empty when there is no such server.
std::string MakeServerUrl(IHostOwner& owner, std::string_view path);

}  // namespace vendrel
