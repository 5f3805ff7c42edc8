// Error texts, message boxes and the errors that end a session.

#include <algorithm>
#include <array>

#include "comm/hub_session.h"
#include "comm/openapi/platform.h"
#include "comm/server_text.h"
#include "core/format_text.h"
#include "core/numbers.h"
#include "core/web.h"
#include "game/hub/error_codes.h"
#include "game/hub/hub_game.h"
#include "host/object_group.h"
#include "vendrel/hub_services.h"
#include "vendrel/packet.h"

namespace vendrel {
namespace {

/// The welcome to a broken game, which a session can turn off.
constexpr int kBrokenGameWelcomeCode = 564;
/// A code without a text of its own, and the one that is shown for it.
constexpr int kAliasCode = 108;
// ShowErrorMessage swaps the code before it builds anything, so for 108 the text, the icon and
// "err_code" are all those of 501.
constexpr int kAliasTargetCode = 501;

/// The session errors that only the hub explains to the player.
bool IsHubHandledError(int code) {
  constexpr int kFirst = 710;
  constexpr int kLast = 729;
  // Both ends belong to the range: 710 and 729 are the hub's, 709 and 730 are not.
  return code >= kFirst && code <= kLast;
}

// The hub's range counts as well, so the list names only codes outside it, such as 737.
bool IsSessionErrorCode(int code) {
  constexpr std::array kCodes = {6, 27, 48, 105, 108, 129, 610, 737};
  return IsHubHandledError(code) || std::find(kCodes.begin(), kCodes.end(), code) != kCodes.end();
}

// A text for the current mode wins over the general one: in Fun mode the key with "_fun" is tried
// first, then the plain key. Modes other than Fun and Real go directly to the plain key.
std::string FindErrorText(CBaseHubGame& game, int code) {
  const std::string key = ErrorTextKey(code);
  const GameMode mode = game.GetSession().GetGameMode();
  std::string text;
  if (mode == GameMode::Fun) text = game.GetCurrencySetting(key + "_fun");
  if (mode == GameMode::Real) text = game.GetCurrencySetting(key + "_real");
  return text.empty() ? game.GetCurrencySetting(key) : text;
}

}  // namespace

std::string CBaseHubGame::FormatErrorMessage(int code, const std::string& detail1, const std::string& detail2) {
  std::string text = FindErrorText(*this, code);
  // Without a configured text the player still sees the code: 42 with the details "a" and "b"
  // gives "#42: (a), (b)".
  if (text.empty()) text = FormatText("#%d: (%s), (%s)", code, detail1, detail2);
  const TagValues values = {
      {"1", detail1},
      {"2", detail2},
      {"errcode", Int64ToString(code)},
      {"customersupport", GetSetting("errormessage_customersupport")},
      {"downloadurl", GetSetting("errormessage_downloadurl")},
      {"datadir", CEngine(*this).GetDataFolderUrl()},
  };
  return FormatWithTags(text, values);
}

void CBaseHubGame::ShowErrorMessage(int code, const std::string& detail1, const std::string& detail2,
                                    const IQMVar& params) {
  if (code == kSilentErrorCode) return;
  // The welcome is skipped when the session's custom value is a number other than 0.
  if (code == kBrokenGameWelcomeCode && StringToInt(GetSession().GetCustom("dont_show_bg_welcome")) != 0) return;
  if (code == kAliasCode) code = kAliasTargetCode;

  CQMVar box(params);
  box.Set("err_code", code).Set("messageicon", GetMessageTypeForCode(code));
  ShowMessageBox(FormatErrorMessage(code, detail1, detail2), box);
}

void CBaseHubGame::ShowMessageBox(const std::string& text, const IQMVar& params) {
  std::string rest = text;
  // In this order, because the one keyword ends in the other.
  for (const char* keyword : {"hurl:", "url:"}) {
    while (const auto address = ExtractKeywordValue(rest, keyword)) ShowHubMessage(keyword + *address);
  }
  if (rest.empty()) return;

  // A skin without the box window has the hub show the text; `params` are not passed on in that
  // case.
  if (!CObjectLN(*this, "window_messagebox").Get()) {
    ShowHubMessage(rest);
    return;
  }
  MessageBoxParams message;
  message.text = std::move(rest);
  message.params.Assign(params);
  message.type = params.FindChild("type").GetInt();
  QueueMessageBox(std::move(message));
  ServeMessageBoxQueue();
}

void CBaseHubGame::ShowHubMessage(const std::string& text, const IQMVar& params) {
  if (CHubHandle* hub = GetHubServices()) hub->ShowMessage(text.c_str(), params);
}

void CBaseHubGame::ShowMessageBoxText(const std::string& text) {
  ShowMessageBox(text, EmptyVar());
}

void CBaseHubGame::ShowErrorMessageText(int code, const std::string& detail1, const std::string& detail2) {
  ShowErrorMessage(code, detail1, detail2, EmptyVar());
}

// Reads the setting directly, without the mode variants or the fallback of FormatErrorMessage, so
// a code with no text shows no box. The value fills the tag `tag_name` either as a money amount or
// as a plain number; with with_value false the text is left as it is.
void CBaseHubGame::ShowCategorizedError(int code, int type, int category, bool with_value, int value,
                                        const std::string& tag_name, bool value_is_amount) {
  const CQMVar params =
      VarMap({{"type", type}, {"categ", category}, {"err_code", code}, {"messageicon", GetMessageTypeForCode(code)}});
  std::string text = GetSetting(ErrorTextKey(code));
  if (with_value) text = FormatWithTag(text, tag_name, value_is_amount ? FormatAmount(value) : Int64ToString(value));
  ShowMessageBox(text, params);
}

// Closes the boxes by the "categ" entry that ShowCategorizedError puts into their parameters. The
// number is passed as text, so category 3 is looked for as "3".
void CBaseHubGame::ShowCategorizedError2(int category) {
  DismissMessageBoxes("categ", Int64ToString(category));
}

// Through the hub, since the module's own box goes with the module.
void CBaseHubGame::ShowErrorMessageFor(const CGSPacket&) {
  ShowHubMessage(FormatErrorMessage(kErrorGameShutDown, "", ""));
}

void CBaseHubGame::OnPacket(const CGSPacket& packet) {
  const int code = packet.GetSubId();
  // The codes from 710 to 729 are left to the hub; for others, fields 2 and 3 of the packet become
  // the two details.
  if (!IsHubHandledError(code)) ShowErrorMessageText(code, packet.GetField(2), packet.GetField(3));
}

// The platform is told even when there is no hub to report to.
void CBaseHubGame::ReportToHub(bool close_game) {
  if (CHubHandle* hub = GetHubServices()) hub->ReportText(GetSession().GetSessionId(), close_game);
  GetPlatform().HandleGameCommandError(close_game);
}

// True means that the error has been reported and the caller should show nothing itself.
bool CBaseHubGame::ReportIfSessionError(int code, bool close_game) {
  if (!IsSessionErrorCode(code)) return false;
  ReportToHub(close_game);
  return true;
}

// An error is either reported or shown, not both: 27 is a session error and goes to ReportToHub,
// while 501 gets a message box.
void CBaseHubGame::HandleErrorCode(int code, bool close_game) {
  if (!ReportIfSessionError(code, close_game)) ShowErrorMessageText(code);
}

void CBaseHubGame::HandlePacketError(const CGSPacket& packet, bool close_game) {
  HandleErrorCode(packet.GetSubId(), close_game);
}

}  // namespace vendrel
