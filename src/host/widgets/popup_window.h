#pragma once

#include <memory>

#include "host/host_owner.h"

namespace vendrel {

/// Drives the skin's "window_popup". Pages load, place, title and close it, and its "popup_browser", by page
/// commands. Host thread only.
class CPopupWindow {
 public:
  explicit CPopupWindow(IHostOwner& owner) : owner_(owner) {}

  /// Takes the page commands of the popup's browser and the close event of its window. "openpopup" and "settitle" are
  /// carried out and still answer kNotHandled.
  int OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param);
  /// Carries out a page command. Any page may ask for "openpopup"; "closepopup", "loaded" and "settitle" count only
  /// from the popup's own.
  int OnBrowserCommand(const IGraphObject* source, const IQMVar& param);
  /// The answer to an event that the popup has no use for.
  int OnUnhandled(const IGraphObject* /*source*/, const IQMVar& /*param*/) { return kNotHandled; }
  /// The periodic turn that every feature gets. Nothing in the popup depends on time.
  void Update(const IGraphObject* /*source*/, const IQMVar& /*param*/) {}

 private:
  int OnClose();
  void Open(const IQMVar& request);

  IHostOwner& owner_;
};

/// Null when the skin has no popup window.
std::unique_ptr<CPopupWindow> CreatePopupWindow(IHostOwner& owner);

}  // namespace vendrel
