#pragma once

#include <string>

#include "host/object.h"
#include "host/smart_graph_object.h"

namespace vendrel {

/// The widget "smartedit": an edit field with a placeholder, the object "smartedit_default_text" under it, which gives
/// way when the field is used and returns when the player turns elsewhere and leaves it empty.
class CSmartEdit : public CSmartGraphObject {
 public:
  CSmartEdit(const IGraphObject& host, IHostOwner& owner);

  // Both let every event travel on.
  int OnEvent(const IGraphObject* source, Event event, const IQMVar& param) override;
  int OnBroadcastEvent(const IGraphObject* source, Event event, const IQMVar& param) override;

  /// The text that the field holds now, even when the widget has heard of no change.
  const char* GetText() override;
  /// Passes the text through the template "format", which typed text never meets. An empty text does not bring the
  /// placeholder back.
  int SetText(const char* text) override;

 private:
  void OnTextChanged();
  void OnActivated() { OnFocus(); }
  void OnFocus();
  void OnFocusLost();
  CObject Placeholder() const { return CObject(owner(), placeholder_.get()); }

  const CGraphObject placeholder_;  ///< The host's object; empty when the skin has none.
  std::string text_;
  const std::string format_;
};

}  // namespace vendrel
