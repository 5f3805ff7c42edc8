// What the side bar's two pages can ask for, and the pop-up.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/case_map.h"
#include "core/numbers.h"
#include "core/web.h"
#include "features/side_bar/js_creator.h"
#include "features/side_bar/side_bar.h"
#include "game/base/lobby.h"
#include "game/hub/error_codes.h"
#include "game/hub/hub_game.h"
#include "host/browser_object.h"

namespace vendrel {
namespace {

constexpr char kBlankPage[] = "about:blank";
// Answers by navigating to an htcmd address that carries the title, the setwindowtitle command
// that SetPopupTitle handles.
constexpr char kReportTitleScript[] =
    "location.href='htcmd:setwindowtitle?title=' + document.getElementsByTagName('title')[0].innerHTML";

bool HasText(const IQMVar& params, const char* name, std::string_view text) {
  return VarToExactText(params.FindChild(name)) == text;
}

}  // namespace

// Once the side bar has started, a word in the table runs its handler with "params" and stops
// here; the rest reach the game, save "nickname", which is queued for the lobby.
int CSideBar::HandleCommand(const IGraphObject* source, const IQMVar& param) {
  static constexpr std::pair<std::string_view, void (CSideBar::*)(const IQMVar&)> kCommands[] = {
      {"setsidebar", &CSideBar::RequestWidth},    {"gadgetloaded", &CSideBar::OnGadgetLoaded},
      {"setwindowsize", &CSideBar::SetPopupSize}, {"setwindowtitle", &CSideBar::SetPopupTitle},
      {"showwindow", &CSideBar::OpenPopup},       {"loaded", &CSideBar::OnPopupLoaded},
      {"sendmessage", &CSideBar::RelayMessage},
  };
  if (!started_) return game_.OnCommand(source, param);

  // Lower case makes "SetSideBar" match "setsidebar", so new words in the table and below must be
  // written in lower case.
  const std::string word = Utf8ToLower(param.FindChild("command").GetString());
  for (const auto& [known, handler] : kCommands) {
    if (known != word) continue;
    (this->*handler)(CQMVar(param.FindChild("params")));
    return kHandled;
  }
  if (word == "nickname") {
    QueueLobbyCommand(game_, param);
    return kHandled;
  }
  // The game hears of this one too.
  if (word == "hidewindow") ClosePopup(source, param);
  return game_.OnCommand(source, param);
}

void CSideBar::RequestWidth(const IQMVar& params) {
  // Nothing moves yet: Update compares this with the applied width on its next turn. A page that
  // asks for -20 gets 0, which keeps the field from ever being negative.
  requested_width_ = std::max(ClampToInt(params.FindChild("width").GetInt64()), 0);
}

void CSideBar::OnGadgetLoaded(const IQMVar& params) {
  if (!HasText(params, "gadget", "tournament")) return;
  const bool any = params.FindChild("count").GetInt() != 0;
  // WarnOfTournament stays silent while this text is empty, so a count of 0 withdraws the warning.
  tournament_message_ = any ? game_.FormatErrorMessage(kMessageTournamentHidden, "", "") : "";
}

void CSideBar::SetPopupSize(const IQMVar& params) {
  const int width = params.FindChild("width").GetInt();
  const int height = params.FindChild("height").GetInt();
  // Both must be positive, so 400 by 0 leaves the pop-up at its present size.
  if (width > 0 && height > 0) CObject(game_, kPopup).SetSize(width, height);
}

void CSideBar::SetPopupTitle(const IQMVar& params) {
  if (!params.HasChild("title")) return;
  CObject(game_, kPopup)
      .SetText(VarToExactText(params.FindChild("title")) + " - " + CObject(game_, kRootName).GetText());
}

void CSideBar::OpenPopup(const IQMVar& params) {
  const CObject popup(game_, kPopup);
  if (!popup) return;
  // Checked before anything changes, so a refused address leaves the pop-up as it was.
  const std::optional<std::string> address = AdmitBrowserAddress(VarToExactText(params.FindChild("url")), &game_);
  if (!address) return;
  // The browser stays out of sight until its page says that it has loaded.
  CObject(game_, kPopupBrowser).SetVisible(false);
  // ClosePopup reads this back, to tell the gadget that opened the pop-up.
  popup.SetProperties(params.FindChild("gadget"));
  // Accepts the text "true" or a positive number; anything else makes the window not modal, even
  // if the last opening had made it so.
  if (const auto window = popup.GetWindowObject()) {
    window->SetModal(HasText(params, "modal", "true") || params.FindChild("modal").GetInt() > 0);
  }
  SetPopupSize(params);
  SetPopupTitle(params);
  popup.SetVisible(true);

  const CChromiumBrowserObject browser(game_, kPopupBrowser);
  browser.OpenUrl(kBlankPage);
  browser.OpenUrl(*address);
}

void CSideBar::OnPopupLoaded(const IQMVar&) {
  const CObject browser(game_, kPopupBrowser);
  browser.SetVisible(true);
  browser.ExecuteScript(kReportTitleScript);
}

void CSideBar::RelayMessage(const IQMVar& params) {
  JSCreator call("MessageReceived(", ");");
  for (const char* name : {"from", "to", "data"}) call.AddArgument(VarToExactText(params.FindChild(name)));
  // Just the exact text "popup" selects the pop-up's page; a message to any other receiver, such
  // as a gadget, goes to the side bar's page.
  CObject(game_, HasText(params, "to", "popup") ? kPopupBrowser : kBrowser).ExecuteScript(call.GetScript());
}

int CSideBar::ClosePopup(const IGraphObject*, const IQMVar&) {
  const CObject popup(game_, kPopup);
  // A false result ends the work here, so no message of closing goes out.
  if (!popup.SetVisible(false)) return kNotHandled;
  if (const CChromiumBrowserObject browser{game_, kPopupBrowser}; browser.GetBrowserObject()) {
    browser.SetVisible(false);
    browser.OpenUrl(kBlankPage);
  }
  const CQMVar message = VarMap({{"to", popup.GetProperties()}, {"from", "popup"}, {"data", "popupclosed"}});
  // Sent as a command rather than straight to RelayMessage, so that a side bar which has not
  // started passes it to the game.
  return HandleCommand(popup.host(), VarMap({{"command", "sendmessage"}, {"params", message}}));
}

}  // namespace vendrel
