#pragma once

#include <string>

#include "os/replacement.h"

// The user's desktop. All texts are UTF-8.

namespace vendrel::os {

/// How the opened program's window first appears.
enum class ShowCommand { Normal = 1, Minimized = 2, Maximized = 3 };

/// Something for the desktop to open. Only Windows has verbs and window states. Elsewhere a request with parameters
/// starts the file as a program, found on the search path, with the parameters as its one argument; one without hands
/// the file alone to the system's opener.
struct ShellRequest {
  std::string file;        ///< A path or an address.
  std::string parameters;  ///< Empty for none.
  std::string verb;        ///< "open", "print", ...; empty for the file's default action.
  ShowCommand show = ShowCommand::Normal;

  bool operator==(const ShellRequest&) const = default;
};

/// Opens a document or an address with the program registered for it, or starts a program with parameters, without
/// waiting for that program. No command shell sees the texts. False when nothing could be started, as for a program
/// that does not exist.
bool ShellOpen(const ShellRequest& request);

/// Shows the system's own error box with one OK button and waits for the user. On Linux it is a line on standard error.
void ShowErrorBox(const std::string& text, const std::string& caption);

using ScopedShellOpen = Replacement<struct ShellOpenTag, bool(const ShellRequest& request)>;
using ScopedErrorBox = Replacement<struct ErrorBoxTag, void(const std::string& text, const std::string& caption)>;

}  // namespace vendrel::os
