#pragma once

#include <set>
#include <string>

#include "host/widgets/button_proxy.h"
#include "host/widgets/trigger_box.h"

namespace vendrel {

/// The widget "smartbutton": a host button whose looks are the objects "button_state_normal", "button_state_hover",
/// "button_state_checked" and "button_state_disabled" under it, any of which may be missing, and which shows
/// "text_checked" while it is checked. Of the trigger lists it runs those for clicks, the pointer, showing and hiding.
class CSmartButton : public CTriggerBox, public CButtonProxy {
 public:
  CSmartButton(const IGraphObject& host, IHostOwner& owner);

  /// Takes note of clicks and lets them travel on.
  int OnEvent(const IGraphObject* source, Event event, const IQMVar& param) override;
  /// Follows the pointer, which leaves the button only by entering an object that is no part of it.
  int OnBroadcastEvent(const IGraphObject* source, Event event, const IQMVar& param) override;

  void* GetInterface(InterfaceId id) override;
  int SetEnabled(bool enabled) override;

  /// -1, with nothing changed, when the host object is no button.
  int SetChecked(bool checked) override;
  bool IsChecked() override;
  /// Gives the looks the bitmaps NAME, NAME_hover and NAME_checked at the button's size, and shows only the first.
  int SetBitmap(const char* name) override;
  const char* GetBitmap() override { return bitmap_.c_str(); }

 protected:
  int OnMouseOver(const IGraphObject* source, const IQMVar& param) override;
  int OnMouseOut(const IGraphObject* source, const IQMVar& param) override;
  /// Shows the check state that the click has left in the host button and runs the click lists.
  virtual int OnButtonClick(const IGraphObject* source, const IQMVar& param);
  /// Changes the look as the pointer comes or goes.
  virtual void ShowHoverState(bool hovered);

  CObject FindStateObject(const char* name) const;

 private:
  void CollectOwnObjects(const CGraphObject& parent);
  bool IsOwnObject(const IGraphObject* object) const;
  void ShowCheckState(bool checked);

  bool hovered_ = false;
  std::string bitmap_;
  const std::string text_checked_;
  const std::string text_unchecked_;
  /// Ignores a pointer that arrives without having moved.
  const bool move_to_hover_;
  /// Knows its parts from `own_objects_` instead of walking up from every object that the pointer enters.
  const bool hover_optimization_;
  /// The host object and its named descendants, as they were when the widget was made.
  std::set<const IGraphObject*> own_objects_;
};

}  // namespace vendrel
