#pragma once

#include "host/smart_graph_object.h"

namespace vendrel {

/// The widget "fullscreen-button": of the buttons "button_fullscreenmode" and "button_windowmode" under it, it shows
/// the one that leads to the other screen mode. A click on any object with one of these names asks the host for that
/// mode; the buttons swap when "ROOT" reports the change.
class CFullScreenButton : public CSmartGraphObject {
 public:
  CFullScreenButton(const IGraphObject& host, IHostOwner& owner);

  /// Lets every event travel on.
  int OnBroadcastEvent(const IGraphObject* source, Event event, const IQMVar& param) override;

 private:
  /// Follows the mode that the host has now.
  void UpdateButtons();
};

}  // namespace vendrel
