/*
 * Tracks an edit field's text and shows or hides its placeholder. The field's own events count as
 * focus, and broadcasts about other objects count as losing it. text_ is only a copy of what the
 * host holds, so code that needs the current text has to go through GetText, which refreshes it.
 */
#include "host/widgets/smart_edit.h"

#include "host/object_tree.h"
#include "host/widgets/smart_text.h"

namespace vendrel {

CSmartEdit::CSmartEdit(const IGraphObject& object, IHostOwner& owner)
    : CSmartGraphObject(object, owner),
      placeholder_(owner, CObject(owner, "smartedit_default_text", host().get()).host()),
      text_(host()->GetText()),
      format_(host()->GetProperties().FindChild("format").GetString()) {}

int CSmartEdit::OnEvent(const IGraphObject*, Event event, const IQMVar&) {
  if (event == Event::Click) OnFocus();
  if (event == Event::EditActivated) OnActivated();
  if (event == Event::TextChanged) OnTextChanged();
  return kNotHandled;
}

int CSmartEdit::OnBroadcastEvent(const IGraphObject* source, Event event, const IQMVar&) {
  // Only the field itself counts here, so a click reported by one of its children is also a click
  // elsewhere.
  const bool clicked_elsewhere = event == Event::Click && ToHostObject(owner(), source) != host().get();
  const bool activated_elsewhere = event == Event::EditActivated && !IsDescendantOf(owner(), host().get(), source);
  if (clicked_elsewhere || activated_elsewhere) OnFocusLost();
  return kNotHandled;
}

const char* CSmartEdit::GetText() {
  // A change that is made while an event is being handled never reaches the widgets.
  if (text_ != host()->GetText()) OnTextChanged();
  return text_.c_str();
}

// text_ is not updated here; the next TextChanged event or GetText call does that.
int CSmartEdit::SetText(const char* text) {
  const std::string formatted = ApplyTextFormat(format_, text);
  if (const CObject placeholder = Placeholder(); !formatted.empty() && placeholder.IsVisible()) {
    placeholder.SetVisible(false);
  }
  return host()->SetText(formatted.c_str());
}

void CSmartEdit::OnTextChanged() {
  text_ = host()->GetText();
}

void CSmartEdit::OnFocus() {
  Placeholder().SetVisible(false);
}

void CSmartEdit::OnFocusLost() {
  // Asks GetText and not text_, which may be out of date.
  if (*GetText() == '\0') Placeholder().SetVisible(true);
}

}  // namespace vendrel
