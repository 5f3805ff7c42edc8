// The movie's methods for the dialogs whose closing it is told of, and for the game areas in which they appear.
// Each method that opens a dialog answers with the dialog's id.

#include <array>

#include "comm/hub_session.h"
#include "core/hub_lock.h"
#include "core/tags.h"
#include "core/web.h"
#include "features/flash/flash_method.h"
#include "features/flash/flash_mini_game.h"
#include "game/hub/hub_game.h"
#include "host/object_content.h"
#include "host/object_group.h"
#include "host/smart_message_box.h"
#include "host/widgets/message_box/message_content.h"

namespace vendrel {
namespace {

constexpr char kMessageBoxPattern[] = "window_messagebox*";

int AnswerNewId(FlashCall& call) {
  const int id = call.state.dialogs.NewId();
  call.answer = id;
  return id;
}

/// The parameters of a new message box: its id and, when the movie has named such an area, its place.
CQMVar BeginDialog(FlashCall& call, const std::string& area_name) {
  CQMVar params = VarMap({{kFlashDialogId, AnswerNewId(call)}});
  const auto& areas = call.state.dialogs.game_areas;
  if (const auto found = areas.find(area_name); found != areas.end()) {
    const auto& [left, top, right, bottom] = found->second;
    params.Set("gamearea", CQMVarRect(left, top, right, bottom));
  }
  return params;
}

/// A message box has the parameters of its latest message as its properties.
bool ShowsDialog(const CObject& window, int id) {
  return window.GetProperties().HasChild(kFlashDialogId) && window.GetProperty(kFlashDialogId).GetInt() == id;
}

/// (text, type, do not show again, area, the buttons of a generic dialog)
void Dialog(FlashCall& call) {
  const int type = call.Int(1);
  CQMVar params = BeginDialog(call, call.Text(3));
  params.Set("type", type).Set("donotshowagain", call.Tree(2));
  if (MessageButtons{type} == MessageButtons::Generic && call.Count() >= 5)
    params.Set("generic_spec_json", call.Tree(4));
  call.game.ShowMessageBox(call.Text(0), params);
}

/// (text with tags, area)
void Alert(FlashCall& call) {
  CBaseHubGame& game = call.game;
  IPlayer& player = game.GetSession().GetPlayer();
  const TagValues tags = {
      {"user", player.GetPlayerCode()},
      {"nick", player.GetNickname()},
      {"casino", game.GetStringOption("txt_casinoname")},
      {"module", game.GetGameNameText()},
      {"supportemail", game.GetStringOption("errormessage_customersupport")},
  };
  // The box shows HTML in a page that can send commands, and players choose their own names.
  const EscapedTags escaped = {EscapeXmlEntities, {"user", "nick"}};
  game.ShowMessageBox(FormatWithTags(call.Text(0), tags, escaped), BeginDialog(call, call.Text(1)));
}

/// (error code, detail, detail, area)
void ReportError(FlashCall& call) {
  call.game.ShowErrorMessage(call.Int(0), call.Text(1), call.Text(2), BeginDialog(call, call.Text(3)));
}

/// (text, dialog id)
void UpdateDialog(FlashCall& call) {
  for (const IGraphObject* object : CObjects(call.game, kMessageBoxPattern, CObjects::kFirstOption)) {
    const CObject window(call.game, object);
    if (!ShowsDialog(window, call.Int(1))) continue;
    SetBrowserMessageText(window.Find("messagebox_browser"), call.Text(0),
                          call.game.GetStringOption("messagebox_template"));
  }
}

/// (dialog id). The movie is not told of a dialog that it closes itself.
void CloseDialog(FlashCall& call) {
  const CObjects windows(call.game, kMessageBoxPattern, CObjects::kFirstOption | CObjects::kNoSecondOption,
                         CGraphObject(call.game, "messageboxes").get());
  for (const IGraphObject* object : windows) {
    const CObject window(call.game, object);
    if (!ShowsDialog(window, call.Int(0))) continue;
    window.SetVisible(false);
    if (ISmartMessageBox* box = window.GetMessageBoxObject()) box->Show();
  }
}

/// (amount)
void ShowJackpotWin(FlashCall& call) {
  call.game.ShowJackpotWin(call.Int64(0));
  call.state.dialogs.jackpot_win_id = AnswerNewId(call);
}

/// (a message for the hub's responsible-gaming window): 0 when the hub refuses it.
void ProcessMessageXml(FlashCall& call) {
  CHubHandle* hub = call.game.GetHubServices();
  if (!hub) return;
  call.answer = 0;
  const CHubLock lock(hub);
  if (hub->ProcessMessageXml(call.Text(0).c_str()) == kHubOk) {
    call.state.dialogs.responsible_gaming_id = AnswerNewId(call);
  }
}

/// (name, left, top, right, bottom). A box stays bound to its rectangle, so an area keeps its first one.
void GameArea(FlashCall& call) {
  call.state.dialogs.game_areas.emplace(call.Text(0), std::array{call.Int(1), call.Int(2), call.Int(3), call.Int(4)});
}

/// (visible, area). Hides the boxes of an area with their messages, or brings them back.
void SetDialogVisibility(FlashCall& call) {
  for (const IGraphObject* object : CObjects(call.game, "window_messagebox_mgv")) {
    ISmartMessageBox* box = CObject(call.game, object).GetMessageBoxObject();
    if (!box) continue;
    // An unknown area gets the empty rectangle, for good.
    const auto [left, top, right, bottom] = call.state.dialogs.game_areas[call.Text(1)];
    if (box->ClaimArea({left, top, right, bottom}, /*match_only=*/true)) box->Suspend(call.Int(0) == 0);
  }
}

constexpr FlashMethod kMethods[] = {
    {"dlShowJackpotWin", ShowJackpotWin, FlashStage::Early},
    {"dlDialog", Dialog, FlashStage::Early},
    {"dlDialogUpdate", UpdateDialog, FlashStage::Early},
    {"dlDialogClose", CloseDialog, FlashStage::Early},
    {"dlProcessXMLFromZTS", ProcessMessageXml, FlashStage::Early},
    {"dlAlert", Alert},
    {"dlReportError", ReportError},
    {"dlGameArea", GameArea},
    {"dlSetDialogVisibility", SetDialogVisibility},
};

}  // namespace

FlashMethods DialogMethods() {
  return kMethods;
}

}  // namespace vendrel
