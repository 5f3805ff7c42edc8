#pragma once

#include <memory>

#include "host/host_owner.h"

namespace vendrel {

/// Drives the skin's "window_popup". The page in its "popup_browser" loads, places, titles and closes it by page
/// commands. It needs no periodic turn. Host thread only.
class CPopupWindow {
 public:
  explicit CPopupWindow(IHostOwner& owner) : owner_(owner) {}

  /// Takes the page commands of the popup's browser and the close event of its window. "openpopup" and "settitle" are
  /// carried out and still answer kNotHandled.
  int OnObjectEvent(IGraphObject* source, Event event, const IQMVar& param);
  /// Carries out a page command. Any page may ask for "openpopup"; "closepopup", "loaded" and "settitle" count only
  /// from the popup's own.
  int OnBrowserCommand(IGraphObject* source, const IQMVar& param);

 private:
  int OnClose();
  void Open(const IQMVar& request);

  IHostOwner& owner_;
};

/// Null when the skin has no popup window.
std::unique_ptr<CPopupWindow> CreatePopupWindow(IHostOwner& owner);

}  // namespace vendrel
