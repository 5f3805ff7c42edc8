#pragma once

namespace vendrel {

/// The codes of IGame::OnObjectEvent. Those below 1024 are window-message numbers; a host may send codes not listed.
enum class Event : int {
  Create = 1,                ///< The object exists. On "ROOT" this is the first event of all and starts the module.
  Activate = 6,              ///< The window gained or lost the foreground.
  TextChanged = 12,          ///< The object's text changed, or a list reports a choice.
  Close = 16,                ///< The player asked to close the window.
  KeyDown = 256,             ///< {"highkey": key code}
  Timer = 275,               ///< The time given to IGraphObject::SetTimer has passed.
  PointerMove = 512,         ///< [x, y]
  Click = 513,               ///< [x, y]
  ButtonUp = 514,            ///< The pointer button was let go.
  DoubleClick = 515,         ///< [x, y]
  Wheel = 522,               ///< {"delta": turn}
  ModuleMessage = 1025,      ///< {"module": where to go, "data": a tree for it}
  Resize = 1029,             ///< The object's size or state changed.
  WindowListChanged = 1035,  ///< The host's list of top-level windows changed.
  AnimationEnd = 1525,       ///< The object's animation ran out.
  EditActivated = 1526,      ///< An edit field took the keyboard.
  PointerEnter = 1529,
  PointerLeave = 1530,
  SliderScroll = 1531,  ///< A slider's scroll part repeats.
  PageCommand = 1533,   ///< {"command", "params"}: a page navigated to an "htcmd:" address.
  FlashCall = 1540,     ///< {"method", "args"}: a movie calls the module.
  FlashResult = 1541,   ///< A call into a movie has completed.

  // Sent by modules through IGraphObject::SendEvent, always on a "ROOT".
  RootNotice = 2076,          ///< For the host; the module only sends it.
  GameMenuAction = 2153,      ///< The name of a game-menu action.
  OpenPageRequest = 2154,     ///< A page request that another module could not show.
  HideBalanceChanged = 2155,  ///< The player hid or showed the balance.
  MessageBoxClosed = 2156,    ///< The close record of a message box.
  DialogWithdrawn = 2158,     ///< The id of a server dialog that was closed elsewhere.
  IdleQuery = 2159,           ///< {"response_var": the setting that takes the answer}
};

/// An event was handled, or deliberately ignored.
inline constexpr int kHandled = 0;
/// An event was not the handler's and travels on.
inline constexpr int kNotHandled = -1;

}  // namespace vendrel
