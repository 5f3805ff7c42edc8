/*
 * Fits the message box window to one message: its icon, text, buttons and labels. FillMessageBox
 * first separates the icon code from the text, then sets the standard buttons, and only after that
 * adds what confirmation and generic messages need. The window is reused, so parts that the
 * message does not want are hidden explicitly. ShowTypeObjects does the same for messages that
 * name their own objects, and IsClosingButton tells the event code which clicks end a message.
 */
#include "host/widgets/message_box/message_content.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "host/object_content.h"
#include "host/strict_json.h"

namespace vendrel {
namespace {

constexpr char kNoButton[] = "window_messagebox_no";
constexpr char kConditionalOkButton[] = "window_messagebox_ok_condition";
constexpr char kOkCloseButton[] = "window_messagebox_okclose";
constexpr char kCloseButton[] = "window_messagebox_close";
constexpr char kCancelButton[] = "window_messagebox_cancel";
constexpr char kAcceptButton[] = "window_messagebox_accept";
constexpr char kDeclineButton[] = "window_messagebox_decline";
constexpr char kConfirmApprove[] = "window_messagebox_confirmation_approve";
constexpr char kConfirmDecline[] = "window_messagebox_confirmation_decline";
constexpr char kConfirmClose[] = "window_messagebox_confirmation_close";
constexpr char kConfirmReset[] = "window_messagebox_confirmation_reset";
constexpr char kConfirmStopGaming[] = "window_messagebox_confirmation_stopgaming";
constexpr char kExitButton[] = "window_messagebox_exit_close";
constexpr char kLeftButton[] = "window_messagebox_generic_button_left";
constexpr char kRightButton[] = "window_messagebox_generic_button_right";

// The conditional OK button and the check box are left to other code.
constexpr std::string_view kClosingButtons[] = {
    kMessageOkButton, kCancelButton,  kMessageYesButton, kNoButton,          kOkCloseButton,  kCloseButton,
    kAcceptButton,    kDeclineButton, kLeftButton,       kRightButton,       kConfirmApprove, kConfirmDecline,
    kConfirmClose,    kExitButton,    kConfirmReset,     kConfirmStopGaming,
};

/// The button for each word of "input_buttons".
constexpr std::pair<std::string_view, const char*> kConfirmationButtons[] = {
    {"input_approve", kConfirmApprove}, {"input_decline", kConfirmDecline},       {"input_close", kConfirmClose},
    {"input_reset", kConfirmReset},     {"input_stopgaming", kConfirmStopGaming},
};
constexpr int kConfirmationGap = 5;

// Only the number 1 counts as set.
bool IsSet(const IQMVar& params, const char* key) {
  return params.FindChild(key).GetInt() == 1;
}

/// Cuts the icon code out of a text and returns its character; empty when there is none. Only the first "{" can start
/// a code, and only one that more text follows counts.
std::string TakeIconCode(std::string& text) {
  // The braces and one byte between them: "{W}Hello" gives "W" and leaves "Hello", while a bare
  // "{W}" stays in the text.
  constexpr std::size_t kCodeLength = 3;
  const std::size_t start = text.find('{');
  // The length test comes before the read of text[start + 2] and keeps it in range.
  if (start == std::string::npos || text.size() <= start + kCodeLength || text[start + 2] != '}') return {};
  std::string icon = text.substr(start + 1, 1);
  text.erase(start, kCodeLength);
  return icon;
}

// "nomessageicon" wins over a code in the text, the code over "messageicon", and that over the
// engine's default.
std::string ChooseIcon(const CEngine& engine, const IQMVar& params, const std::string& code) {
  if (IsSet(params, "nomessageicon")) return "noicon";
  if (!code.empty()) return code;
  const std::string named = params.FindChild("messageicon").GetString();
  return named.empty() ? engine.GetStringOption("messagetypes_default") : named;
}

// Goes through hidden buttons too, as the previous message may have left them visible. OkCancel,
// for example, shows the "okclose" and "cancel" buttons and hides the others listed. A type
// without a true entry, such as Confirmation, hides the whole list.
void ShowStandardButtons(const CObject& box, const MessageBoxParams& message) {
  using enum MessageButtons;
  const MessageButtons type{message.type};
  const std::pair<const char*, bool> buttons[] = {
      {kMessageCheckBox, type == YesNo && IsSet(message.params, "donotshowagain")},
      {kMessageYesButton, type == YesNo},
      {kNoButton, type == YesNo},
      {kMessageOkButton, type == Ok && !message.with_condition},
      {kConditionalOkButton, type == Ok && message.with_condition},
      {kOkCloseButton, type == OkClose || type == OkCancel},
      {kCloseButton, type == OkClose},
      {kCancelButton, type == OkCancel},
      {kAcceptButton, type == AcceptDecline},
      {kDeclineButton, type == AcceptDecline},
      {kConfirmApprove, false},
      {kConfirmDecline, false},
      {kConfirmClose, false},
      {kExitButton, false},
      {kConfirmReset, false},
      {kConfirmStopGaming, false},
  };
  for (const auto& [name, visible] : buttons) box.Find(name).SetVisible(visible);
}

// The row follows the order of the words, not that of the table. Unknown words and buttons that
// the skin lacks are skipped.
std::vector<CObject> FindConfirmationButtons(const CObject& box, const IQMVar& words) {
  std::vector<CObject> row;
  for (int i = 0; i < words.GetChildCount(); ++i) {
    for (const auto& [word, name] : kConfirmationButtons) {
      if (word != words.FindChildAt(i).GetString()) continue;
      if (CObject button = box.Find(name)) row.push_back(std::move(button));
    }
  }
  return row;
}

void ShowConfirmationButtons(const CObject& box, const IQMVar& params) {
  const std::vector<CObject> row = FindConfirmationButtons(box, params.FindChild("input_buttons"));
  // Starting one gap below zero leaves gaps only between buttons: widths of 100 and 80 give -5 +
  // 105 + 85 = 185.
  std::int64_t row_width = -kConfirmationGap;
  for (const CObject& button : row) row_width += std::int64_t{button.GetSize().width} + kConfirmationGap;

  // In a box 285 wide that row starts at 50 and its second button at 155. A row wider than the box
  // starts at a negative position.
  std::int64_t x = (box.GetSize().width - row_width) / 2;
  for (const CObject& button : row) {
    button.SetPosition(ClampToInt(x), button.GetPosition().y);
    button.SetVisible(true);
    x += std::int64_t{button.GetSize().width} + kConfirmationGap;
  }
  // ShowStandardButtons has hidden this button, so only a closable message brings it back.
  if (IsSet(params, "closable")) box.Find(kExitButton).SetVisible(true);
}

/// A generic button holds its label twice, at fixed places among its nameless parts. Each part is reached through a
/// handle, so that a leave inside one read stops the next.
void SetGenericLabel(const CHostObject& button, const std::string& text) {
  // The labels are child 3 of the face and child 0 of its child 4. A skin that reorders these
  // parts breaks the lookup; a label that is not found is skipped.
  const CHostObject face = HostChildOf(button, 0);
  for (const CHostObject& label : {HostChildOf(face, 3), HostChildOf(HostChildOf(face, 4), 0)}) {
    if (label) label->SetText(text.c_str());
  }
}

void LabelGenericButtons(const CObject& box, const IQMVar& params) {
  // Text that does not parse is replaced by a null value. With {"button_left": {"text": "Play"}}
  // the left button reads "Play" and the right one takes the option "txt_no".
  const Json::Value spec = ParseStrictJson(params.FindChild("generic_spec_json").GetString()).value_or(Json::Value());
  const auto label = [&](const char* button, const char* member, const char* default_option) {
    const std::string text = JsonText(JsonMember(JsonMember(spec, member), "text"));
    const std::string shown = text.empty() ? box.GetEngine().GetStringOption(default_option) : text;
    SetGenericLabel(CHostObject(*box.owner(), box.Find(button).host()), shown);
  };
  label(kLeftButton, "button_left", "txt_yes");
  label(kRightButton, "button_right", "txt_no");
}

}  // namespace

// Changes the message: its text loses the icon code, and its parameters get the shortened text,
// which Show then makes part of the window's properties.
void FillMessageBox(const CObject& box, MessageBoxParams& message) {
  const CEngine& engine = box.GetEngine();
  const std::string icon = ChooseIcon(engine, message.params, TakeIconCode(message.text));
  message.params.Set("text", message.text);
  // The chosen icon goes to the front, wherever the code stood: "Hi {W}there" is sent as "{W}Hi
  // there" when the code is the icon used.
  SetBrowserMessageText(box.Find(kMessageBrowser), (icon.empty() ? "" : "{" + icon + "}") + message.text,
                        engine.GetStringOption(kMessageTemplateOption));

  const MessageButtons type{message.type};
  // Must precede the confirmation step, whose buttons it hides.
  ShowStandardButtons(box, message);
  if (type == MessageButtons::Confirmation) ShowConfirmationButtons(box, message.params);
  if (type == MessageButtons::Generic) LabelGenericButtons(box, message.params);
  // The two generic buttons are not in the standard list, so they are shown or hidden here for
  // each type.
  for (const char* name : {kLeftButton, kRightButton}) box.Find(name).SetVisible(type == MessageButtons::Generic);

  SetObjectBitmap(box.Find("dialog_icon"), "dialog_icon_" + icon);
}

// The names are under "obj0", "obj1" and so on, and the first gap ends the list: with "obj0",
// "obj1" and "obj3" only the first two are touched. Messages of another type change nothing.
void ShowTypeObjects(const CObject& box, const IQMVar& params, bool visible) {
  if (MessageButtons{params.FindChild("type").GetInt()} != MessageButtons::Objects) return;
  for (int i = 0;; ++i) {
    const std::string key = "obj" + FormatInt64(i);
    if (!params.HasChild(key.c_str())) return;
    box.Find(params.FindChild(key.c_str()).GetString()).SetVisible(visible);
  }
}

// Exact names only, so a click on the conditional OK button does not close the box through this
// check.
bool IsClosingButton(std::string_view name) {
  return std::find(std::begin(kClosingButtons), std::end(kClosingButtons), name) != std::end(kClosingButtons);
}

}  // namespace vendrel
