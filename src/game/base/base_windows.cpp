// The windows and buttons that every game has.

#include "core/desktop.h"
#include "core/encoding.h"
#include "core/strings.h"
#include "game/base/base_game.h"
#include "game/base/lobby.h"
#include "game/base/object_helpers.h"
#include "host/object_group.h"
#include "host/object_tree.h"

namespace vendrel {
namespace {

// The "sizetype" of Event::Resize.
constexpr int kSizeTypeUnknown = -1;
constexpr int kSizeTypeRestored = 0;
constexpr int kSizeTypeMaximized = 2;

bool IsCloseCommand(const IQMVar& command) {
  return ToLowerCase(command.FindChild("command").GetString()) == "close";
}

// The match is exact, so an empty, unknown or differently cased word opens a normal window.
os::ShowCommand ReadShowCommand(std::string_view word) {
  if (word == "minimized") return os::ShowCommand::Minimized;
  return word == "maximized" ? os::ShowCommand::Maximized : os::ShowCommand::Normal;
}

/// Skins write what is meant for the shell in the system's code page.
std::string ReadShellText(const CObject& button, const char* property) {
  return WideToUtf8(CodepageToWide(button.GetProperty(property).GetString(), kCodepageAnsi));
}

}  // namespace

int CBaseGame::OnGameHistoryWindow(const IGraphObject* source, const IQMVar&) {
  FitIntoFrame(CObject(*this, "gamehistory_browser", source));
  return kHandled;
}

int CBaseGame::CloseGameHistory(const IGraphObject*, const IQMVar&) {
  PlayClickSound();
  CObject(*this, "window_gamehistory").SetVisible(false);
  return kHandled;
}

int CBaseGame::OnGameHistoryBrowserCommand(const IGraphObject* source, const IQMVar& param) {
  // A close command ends here and is not passed to OnCommand. The null source does no harm, as
  // CloseGameHistory reads neither argument.
  if (IsCloseCommand(param)) return CloseGameHistory(nullptr, param);
  OnCommand(source, param);
  return kHandled;
}

// Keeps the help window's last normal rectangle across a maximize and puts it back on restore. A
// window at (100, 50) is saved while normal; size type 2 then sets the flag; size type 0 finds the
// flag set, skips the saving and moves the window back to (100, 50).
int CBaseGame::OnHelpWindow(const IGraphObject* source, const IQMVar& param) {
  const CObject window(*this, "window_help");
  if (const auto frame = window.GetWindowObject()) {
    const int size_type = param.HasChild("sizetype") ? param.FindChild("sizetype").GetInt() : kSizeTypeUnknown;
    // The flag is tested as well as the state, because a window that has just been restored may
    // already report the normal state, and saving then would overwrite the rectangle that is about
    // to be put back.
    if (frame->GetState() == WindowState::Normal && !help_placement_.maximized) {
      help_placement_.position = frame->GetPosition();
      help_placement_.size = window.GetSize();
    } else if (size_type == kSizeTypeRestored && help_placement_.maximized) {
      // Cleared last, or a resize event from one of the setters would save a rectangle that is half restored.
      window.SetPosition(help_placement_.position);
      window.SetSize(help_placement_.size);
      help_placement_.maximized = false;
    } else if (size_type == kSizeTypeMaximized) {
      help_placement_.maximized = true;
    }
  }
  // Done on each call, whichever branch ran and even without a window object, so that the browser
  // follows the frame.
  FitIntoFrame(CObject(*this, "help_browser", source));
  return kHandled;
}

int CBaseGame::CloseHelp(const IGraphObject*, const IQMVar&) {
  PlayClickSound();
  CObject(*this, "window_help", nullptr).SetVisible(false);
  return kHandled;
}

int CBaseGame::OnHelpBrowserCommand(const IGraphObject* source, const IQMVar& param) {
  PlayClickSound();
  if (IsCloseCommand(param)) return CloseHelp(nullptr, param);
  OnCommand(source, param);
  return kHandled;
}

int CBaseGame::OnShellExecButton(const IGraphObject* source, const IQMVar&) {
  PlayClickSound();
  const CObject button(*this, source);
  const os::ShellRequest request = {.file = ReadShellText(button, "file"),
                                    .parameters = ReadShellText(button, "parameters"),
                                    .verb = ReadShellText(button, "operation"),
                                    .show = ReadShowCommand(button.GetProperty("show").GetString())};
  // A named local lasts until the return, so the wait scope spans the whole of OpenWithSystem.
  const CWaitScope wait(*this);
  OpenWithSystem(*this, request);
  return kHandled;
}

int CBaseGame::OnCustomPageButton(const IGraphObject* source, const IQMVar&) {
  PlayClickSound();
  // The button's own properties form the request, so the skin chooses the page through "idsuffix"
  // and can hand it further values.
  const CQMVar request = CObject(*this, source).GetProperties();
  OpenPage(request);
  return kHandled;
}

void CBaseGame::OpenPage(const IQMVar& request, PageOrigin) {
  // A suffix of 7 names the object "custompage7". The event goes to the root above that object
  // rather than to the object itself, and carries the whole request along.
  const CObject page(*this, "custompage" + VarToExactText(request.FindChild("idsuffix")), nullptr);
  CObject(*this, FindAncestorByName(*this, page.host(), kRootName)).SendEvent(Event::OpenPageRequest, request);
}

void CBaseGame::ShowHelp(const std::string& page_id) {
  // Only queues a command for the lobby; the help window of this module is not touched here.
  QueueLobbyCommand(*this, VarMap({{"command", "help"}, {"params", VarMap({{"pageid", page_id}})}}));
}

void CBaseGame::ToggleScreenMode() {
  screen_mode_ = screen_mode_ == ScreenMode::Normal ? ScreenMode::FullScreen : ScreenMode::Normal;
  // Both layouts are hidden before one is shown, so the two are not visible together at any point
  // of the switch.
  for (const ScreenMode mode : {ScreenMode::Normal, ScreenMode::FullScreen}) {
    CObject(*this, GetScreenModeName(*this, mode)).SetVisible(false);
  }
  CObject(*this, GetScreenModeName(*this)).SetVisible(true);
}

std::string CBaseGame::OnCheatEdit(bool clear) {
  const CObject edit(*this, "edit_cheat");
  // Read before the field is emptied, so the caller still gets what was typed.
  std::string text = edit.GetText();
  if (clear) edit.SetText("");
  return text;
}

}  // namespace vendrel
