#pragma once

#include <string_view>

#include "host/object.h"
#include "host/smart_message_box.h"

// What a message box shows for one message. `box` is the window; the parts that its skin lacks are skipped.

namespace vendrel {

/// The values of MessageBoxParams::type. Any other shows no button.
enum class MessageButtons : int {
  Ok = 0,
  YesNo = 1,  ///< With a check box when "donotshowagain" is 1.
  OkClose = 2,
  AcceptDecline = 3,
  OkCancel = 4,
  Objects = 5,       ///< No button, but the children named by "obj0", "obj1" and so on.
  Confirmation = 6,  ///< A row of the "input_buttons".
  Generic = 7,       ///< Two buttons with the labels of "generic_spec_json".
};

inline constexpr char kMessageBrowser[] = "messagebox_browser";
inline constexpr char kMessageOkButton[] = "window_messagebox_ok";
inline constexpr char kMessageYesButton[] = "window_messagebox_yes";
inline constexpr char kMessageCheckBox[] = "window_messagebox_behind_seat_checkbox";
/// The option with the HTML around a message.
inline constexpr char kMessageTemplateOption[] = "messagebox_template";

/// Sets the page, the buttons and the icon. The message loses its icon code, and its parameters gain the "text".
void FillMessageBox(const CObject& box, MessageBoxParams& message);

/// Shows or hides the children that a message of the type MessageButtons::Objects names.
void ShowTypeObjects(const CObject& box, const IQMVar& params, bool visible);

/// Whether a click on the child of that name closes the box.
bool IsClosingButton(std::string_view name);

}  // namespace vendrel
