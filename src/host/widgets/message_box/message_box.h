#pragma once

#include <deque>
#include <string>

#include "host/object.h"
#include "host/smart_graph_object.h"
#include "host/smart_message_box.h"
#include "host/widgets/message_box/window_proxy.h"

namespace vendrel {

/// The component type "messagebox": a window that shows the game's messages one at a time. While a message is up, its
/// parameters are the window's properties. Closing it sends "ROOT" an Event::MessageBoxClosed with the record
/// {"closeaction", "closeaction_positive", "donotshow", "param"} and brings up the next one.
///
/// A box that has claimed a game area is centred over it. The area is given for a main window of the size in the
/// property "fullaera" (the skins spell it so), and follows the real size.
class CSmartMessageBox : public CSmartGraphObject, public ISmartMessageBox {
 public:
  CSmartMessageBox(const IGraphObject& host, IHostOwner& owner);

  void* GetInterface(InterfaceId id) override;
  /// True also for a message that waits out a suspension.
  bool IsVisible() override;
  int SetVisible(bool visible) override;
  /// The window stays a message box, whatever the properties say.
  int SetProperties(const IQMVar& properties) override;

  int OnEvent(const IGraphObject* source, Event event, const IQMVar& param) override;
  int OnBroadcastEvent(const IGraphObject* source, Event event, const IQMVar& param) override;

  bool Show() override;
  void Enqueue(MessageBoxParams message) override;
  bool ClaimArea(Rect area, bool match_only) override;
  void Suspend(bool suspended) override;
  void ForgetShown() override { want_visible_ = false; }
  void ClearQueue() override;
  void RemoveMatching(const std::string& key, const std::string& value) override;

 private:
  CObject Window() { return CObject(owner(), this); }
  void ReportDisplay(const MessageBoxParams& message);

  /// The window's own resize, which changes nothing and is kept from the game.
  static int OnStateChange() { return kHandled; }
  /// `source` is the clicked button, the window itself, or null for a page command.
  int OnClose(const IGraphObject* source);
  void ReportClose(const std::string& button_word, const IQMVar& params);
  int OnBrowserCommand(const IGraphObject* source, const IQMVar& param);

  Rect GetScaledArea();
  void CenterInArea();

  CWindowProxy window_;
  std::deque<MessageBoxParams> queue_;
  /// Empties the page after a message.
  const std::string message_template_;
  /// All 0 until an area is claimed.
  Rect area_;
  float full_width_;
  float full_height_;
  bool suspended_ = false;
  bool want_visible_ = false;
  /// Set while Show fills the still hidden window, which raises events whose handlers may bring further messages.
  bool filling_ = false;
  /// Tells whether the message that is up after a call into the game is still the same.
  unsigned messages_shown_ = 0;
};

}  // namespace vendrel
