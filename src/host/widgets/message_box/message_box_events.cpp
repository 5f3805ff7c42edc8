/*
 * Brings a closing button's click, a page command and the window's own close event together in
 * OnClose. That reports the answer to the root object, dismisses similar messages if asked to,
 * hides the box, empties its page and shows the next message. Handlers may change the box during
 * these steps, so messages_shown_ is compared before the box is touched again. ReportDisplay is
 * the counterpart that Show calls for a new message.
 */
#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "core/case_map.h"
#include "core/strings.h"
#include "host/object_content.h"
#include "host/object_tree.h"
#include "host/widgets/message_box/message_box.h"
#include "host/widgets/message_box/message_content.h"

// The events of a message box, its closing and its reports.

namespace vendrel {
namespace {

constexpr char kDialogIdKey[] = "gs_dialog_id";
constexpr char kMessageIdKey[] = "messageId";

constexpr int kTrackingKind = 1;
// Messages with a dialog id are tracked under this category; those with only an error code or a
// message id go under the next.
constexpr char kBonusCategory[] = "Bonus Messages";
constexpr char kPlayerCategory[] = "Player Messages";

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// The match is exact, and an empty word counts as not positive.
bool IsPositive(std::string_view button_word) {
  return IsOneOf(button_word, {"yes", "ok", "okclose", "accept", "left"});
}

/// Whether a page command takes the player elsewhere, so that the box must go first.
bool LeadsAway(std::string_view command) {
  // The words are in lower case because OnBrowserCommand lowers the command first.
  return IsOneOf(command, {"history", "switchtogame", "playforreal", "onlinesupport", "custompage", "switchclient"});
}

}  // namespace

int CSmartMessageBox::OnEvent(const IGraphObject* source, Event event, const IQMVar& /*param*/) {
  if (event == Event::Close) return OnClose(source);
  return event == Event::Resize ? OnStateChange() : kNotHandled;
}

int CSmartMessageBox::OnBroadcastEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  if (event == Event::Resize) {
    // The box recentres itself but does not claim the event, which concerns others too.
    if (NameOf(owner(), source) == kRootName) CenterInArea();
    return kNotHandled;
  }
  // Only direct children of the window count, so a button of the same name elsewhere cannot close
  // this box.
  if (!source || HostParentOf(CHostObject(owner(), source)).get() != host().get()) return kNotHandled;
  if (event == Event::Click && IsClosingButton(NameOf(owner(), source))) return OnClose(source);
  if (event == Event::PageCommand && NameOf(owner(), source) == kMessageBrowser) return OnBrowserCommand(source, param);
  return kNotHandled;
}

int CSmartMessageBox::OnBrowserCommand(const IGraphObject* source, const IQMVar& param) {
  const std::string command = Utf8ToLower(param.FindChild("command").GetString());
  const CObject ok = Window().Find(kMessageOkButton);
  // Enter answers the message only when the plain OK button is visible; otherwise the command goes
  // on to the owner below.
  if (command == "close" || (command == "onenterkey" && ok.IsVisible())) return OnClose(nullptr);
  if (command == "ontabkey") {
    const CObject button = ok.IsVisible() ? ok : Window().Find(kMessageYesButton);
    if (button.IsVisible()) button.SetFocus();
    return kHandled;
  }
  // Closes first, so that the answer is reported before the command runs.
  if (LeadsAway(command)) OnClose(nullptr);
  return owner().OnCommand(source, param);
}

int CSmartMessageBox::OnClose(const IGraphObject* source) {
  // The game's handlers may take this message down and bring up the next, which must not be closed in its place.
  const CQMVar params(GetProperties());
  const unsigned this_message = messages_shown_;

  ReportClose(GetNameSuffix(NameOf(owner(), source)), params);

  // An empty id would match every dialog.
  const std::string dialog_id = params.FindChild(kDialogIdKey).GetString();
  const bool with_similar = params.FindChild("removeSimilarDialogs").GetInt() == 1 && !dialog_id.empty();
  // This may also take down the box's own message, which the visibility test below detects.
  if (with_similar) owner().DismissMessageBoxes(kDialogIdKey, dialog_id);
  owner().PlaySound("button");
  // If the count was 4 and a handler has brought up the next message, it is now 5, and going on
  // would hide that one unanswered.
  if (messages_shown_ != this_message || (with_similar && !IsVisible())) return kHandled;

  SetVisible(false);
  // Hiding can let a new message in as well, and the next line would wipe its text.
  if (messages_shown_ != this_message) return kHandled;
  SetBrowserMessageText(Window().Find(kMessageBrowser), "", message_template_);
  // Works only after the hiding above, since Show refuses while the box is visible.
  Show();
  return kHandled;
}

// A tick counts only while the check box is visible. The answer is tracked only for messages with
// a dialog id, with a label such as "m1/yes" for the message id "m1".
void CSmartMessageBox::ReportClose(const std::string& button_word, const IQMVar& params) {
  const CObject check_box = Window().Find(kMessageCheckBox);
  const CQMVar record = VarMap({{"closeaction", button_word},
                                {"closeaction_positive", IsPositive(button_word)},
                                {"donotshow", check_box.IsVisible() && check_box.IsChecked()},
                                {"param", params}});
  CObject(owner(), kRootName).SendEvent(Event::MessageBoxClosed, record);
  if (params.HasChild(kDialogIdKey)) {
    const std::string label = VarToString(params.FindChild(kMessageIdKey)) + "/" + button_word;
    owner().TrackEvent(kTrackingKind, kBonusCategory, "Click", label, 0);
  }
}

// The dialog id takes precedence over the error code, and that over the message id. An error code
// of 12 is tracked as "errormessage_12", which also replaces the message id passed to
// OnDialogShown. That call is made even when nothing is tracked.
void CSmartMessageBox::ReportDisplay(const MessageBoxParams& message) {
  const IQMVar& params = message.params;
  const auto track = [this](const char* category, const std::string& label) {
    owner().TrackEvent(kTrackingKind, category, "Display", label, 0);
  };
  std::string message_id = params.FindChild(kMessageIdKey).GetString();
  if (params.HasChild(kDialogIdKey)) {
    track(kBonusCategory, params.FindChild(kDialogIdKey).GetString());
  } else if (params.HasChild("err_code")) {
    message_id = "errormessage_" + VarToString(params.FindChild("err_code"));
    track(kPlayerCategory, message_id);
  } else if (params.HasChild(kMessageIdKey)) {
    track(kPlayerCategory, message_id);
  }
  owner().OnDialogShown(GetName(), message_id, message.type);
}

}  // namespace vendrel
