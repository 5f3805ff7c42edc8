// The window through which the slot limits speak to the player.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "comm/hub_session.h"
#include "core/case_map.h"
#include "core/strings.h"
#include "core/web.h"
#include "features/slot_limits/slot_limits.h"
#include "game/hub/hub_game.h"
#include "host/object.h"

namespace vendrel {
namespace {

constexpr char kErrorIcon[] = "dialog_icon_E";
constexpr char kWarningIcon[] = "dialog_icon_W";
constexpr char kInfoIcon[] = "dialog_icon_I";
constexpr char kCloseGame[] = "button_slotlimitations_message_ok_close_game";
constexpr char kOk[] = "button_slotlimitations_message_ok_close_dialog";
constexpr char kCentredOk[] = "button_slotlimitations_message_ok_close_dialog_center";
constexpr char kContinue[] = "button_slotlimitations_message_continue_close_dialog";
constexpr char kLeave[] = "button_slotlimitations_message_leave_close_game";
constexpr char kYes[] = "button_slotlimitations_selfexclusion_yes";
constexpr char kNo[] = "button_slotlimitations_selfexclusion_no";
constexpr char kLink[] = "text_slotlimitations_message_url";

// ShowMessage hides these before it shows a layout's own, so a part that a layout uses but this
// list lacks would linger into the next message.
constexpr const char* kAllParts[] = {kErrorIcon, kWarningIcon, kInfoIcon, kCloseGame, kOk,  kCentredOk,
                                     kContinue,  kLeave,       kYes,      kNo,        kLink};

constexpr char kLinkProperty[] = "file";
constexpr std::uint32_t kMsPerMinute = 60'000;

struct Layout {
  SlotLimitMessage kind;
  const char* text_key;              ///< Null for the caller's text.
  std::array<const char*, 4> parts;  ///< The icon and the buttons; the rest is null.
};

// A kind needs a row here to be shown at all. The link is in no row, since SplitOffLink shows it
// when the caller's text has one.
constexpr Layout kLayouts[] = {
    {SlotLimitMessage::TimeUp, "txt_slotlimitations_timelimit", {kErrorIcon, kCloseGame}},
    {SlotLimitMessage::LossUsedUp, "txt_slotlimitations_losslimit", {kErrorIcon, kCloseGame}},
    {SlotLimitMessage::Text, nullptr, {kInfoIcon, kOk, kContinue, kLeave}},
    {SlotLimitMessage::GamblingNotice, "txt_slotlimitations_notice", {kInfoIcon, kCentredOk}},
    {SlotLimitMessage::StakeTooHigh, "txt_slotlimitations_beterror", {kErrorIcon, kCentredOk}},
    {SlotLimitMessage::ConfirmSelfExclusion, "txt_selfexclusion_confirmation", {kInfoIcon, kYes, kNo}},
    {SlotLimitMessage::LastMinute, "errormessage_978", {kWarningIcon, kCentredOk}},
    {SlotLimitMessage::LowLoss, "errormessage_979", {kWarningIcon, kCentredOk}},
};

// Null for a kind without a row, such as None; ShowMessage then leaves the parts hidden and the
// recorded message as it was.
const Layout* FindLayout(SlotLimitMessage kind) {
  for (const Layout& layout : kLayouts) {
    if (layout.kind == kind) return &layout;
  }
  return nullptr;
}

/// The address in an HTML anchor; empty when there is none.
std::string GetAnchorAddress(std::string_view anchor) {
  const std::size_t begin = anchor.find("http");
  // Without "http", begin is npos and this search fails too, so the one check below covers both.
  const std::size_t end = anchor.find('>', begin);
  if (end == std::string_view::npos) return {};
  // Quotes go first, then everything from the first white space on: http:A" target="B" becomes
  // http:A target=B and then http:A.
  const std::string address = ReplaceAll(ReplaceAll(anchor.substr(begin, end - begin), "'", ""), "\"", "");
  return address.substr(0, address.find_first_of(kWhiteSpace));
}

/// Shows the link with which the text ends, if it has one, and returns the rest.
std::string SplitOffLink(const std::string& text, const CObject& link) {
  // What follows the anchor is not shown, so a link has to come last in the text.
  const std::size_t anchor = text.find("<a");
  if (anchor == std::string::npos) return text;
  const std::string address = GetAnchorAddress(text.substr(anchor));
  // OnMessageLinkClick reads the address back from this property, so both must use the same key.
  link.SetProperties(CQMVar(link.GetProperties()).Set(kLinkProperty, address));
  link.SetText(address);
  link.SetVisible(true);
  return Trim(text.substr(0, anchor));
}

}  // namespace

bool CSlotLimits::OnServerMessage(const std::string& dialog_id, const std::string& text) {
  if (dialog_id != "gambling_session_recently_ended") return false;
  ShowMessage(SlotLimitMessage::Text, text);
  return true;
}

void CSlotLimits::ShowMessage(SlotLimitMessage kind, const std::string& text) {
  const CObject window(game_, kSlotLimitsMessageWindow);
  for (const char* part : kAllParts) window.Find(part).SetVisible(false);
  const Layout* layout = FindLayout(kind);
  if (!layout) return;

  const bool is_warning = kind == SlotLimitMessage::LastMinute || kind == SlotLimitMessage::LowLoss;
  // A warning may cut in on an open message, which is kept here before message_ is overwritten
  // below.
  if (is_warning && message_.kind != SlotLimitMessage::None) saved_message_ = message_;
  message_ = {kind, text};

  for (const char* part : layout->parts) {
    if (part) window.Find(part).SetVisible(true);
  }
  std::string shown =
      layout->text_key ? game_.GetStringOption(layout->text_key) : SplitOffLink(text, window.Find(kLink));
  // Tags are filled before the upper-casing below, which would turn the tag names themselves into
  // capitals.
  if (kind == SlotLimitMessage::GamblingNotice) shown = FillNoticeTags(shown);
  CObject(game_, "text_slotlimitations_message").SetText(Utf8ToUpper(shown));
  window.SetVisible(true);
}

std::string CSlotLimits::FillNoticeTags(const std::string& text) const {
  // Whole minutes, rounded down, since the limits' clock started: 119,999 ms gives 1.
  return FormatWithTags(text, {{"minutes", Int64ToString(ElapsedMs(Now(), time_.clock.start) / kMsPerMinute)},
                               {"bets", game_.FormatAmount(GetTotalBets(), AmountStyle::Long)}});
}

// The message is cleared before a postponed settings dialog opens, and the flag is taken down in
// the same step that tests it, so that one postponement opens the dialog once.
void CSlotLimits::CloseMessage() {
  CObject(game_, kSlotLimitsMessageWindow).SetVisible(false);
  message_ = {};
  if (std::exchange(dialog_pending_, false)) ShowSettingsDialog();
}

void CSlotLimits::LeaveGame() {
  // The mark is set before leaving begins, so that the session already carries it on the way out.
  MarkForcedShutdown(game_.GetSession());
  game_.LeaveToExitModule();
}

int CSlotLimits::OnCloseMessageButton(const IGraphObject*, const IQMVar&) {
  CloseMessage();
  return kHandled;
}

int CSlotLimits::OnCloseGameButton(const IGraphObject*, const IQMVar&) {
  CloseMessage();
  LeaveGame();
  return kHandled;
}

int CSlotLimits::OnLeaveGameButton(const IGraphObject* source, const IQMVar& param) {
  // Otherwise CloseMessage would open the waiting settings dialog just as the game is being left.
  dialog_pending_ = false;
  return OnCloseGameButton(source, param);
}

int CSlotLimits::OnMessageLinkClick(const IGraphObject* source, const IQMVar&) {
  game_.PlayClickSound();
  const std::string address = VarToString(CGraphObject(game_, source).GetProperty(kLinkProperty));
  // Lives until the return, and so spans the opening of the address.
  const CWaitScope wait(game_);
  OpenHttpUrl(game_, address);
  return kHandled;
}

}  // namespace vendrel
