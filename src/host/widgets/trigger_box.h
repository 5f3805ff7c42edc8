#pragma once

#include <initializer_list>

#include "core/var.h"
#include "host/object.h"
#include "host/smart_graph_object.h"

namespace vendrel {

/// What a trigger list does to each object that it names.
enum class TriggerAction { Show, Hide, Enable, Disable, Toggle, Click, DoubleClick };

/// The widget "trigger", and the base of most others. It lets a skin wire objects together without code: properties
/// such as "showonclick" or "hideonshow" list the names of objects to act on when something happens to the box.
/// The lists are those that the host object had when the widget was made.
class CTriggerBox : public CSmartGraphObject {
 public:
  CTriggerBox(const IGraphObject& host, IHostOwner& owner);

  /// Routes pointer, click and state events to the handlers below.
  int OnEvent(const IGraphObject* source, Event event, const IQMVar& param) override;

  /// Runs OnShowHide after the host, also when nothing changed, unless the host refuses.
  int SetVisible(bool visible) override;
  /// Runs the lists "...onenable" or "...ondisable" before the host, also when nothing changes.
  int SetEnabled(bool enabled) override;

 protected:
  /// A skin property that holds a trigger list, and what that list does.
  struct TriggerList {
    const char* key;
    TriggerAction action;
  };

  // Each runs its lists and answers kNotHandled, so that the listeners and the game see the event too.
  virtual int OnMouseOver(const IGraphObject* source, const IQMVar& param);
  virtual int OnMouseOut(const IGraphObject* source, const IQMVar& param);
  virtual int OnClick(const IGraphObject* source, const IQMVar& param);
  virtual int OnDoubleClick(const IGraphObject* source, const IQMVar& param);
  /// Acts on {"what": "show", "value": whether shown} only.
  virtual int OnStateEvent(const IGraphObject* source, const IQMVar& param);

  /// Runs "objects" and the lists "...onshow" or "...onhide", unless those are running already. Answers kHandled.
  virtual int OnShowHide(bool shown);

  /// The host object's properties as they were when the widget was made.
  const CQMVar& config() const { return config_; }

  /// Applies these lists of config(), in order. `param` goes along with the clicks that they send.
  void ApplyTriggerLists(std::initializer_list<TriggerList> lists, const IQMVar& param = EmptyVar());
  /// Applies the action to every object that the list names, looked for under the box first and then anywhere.
  void ApplyTriggerList(const IQMVar& names, TriggerAction action, const IQMVar& param = EmptyVar());
  /// Applies records {"target_id", "pos", "size", "visible"}. One without a target means the host object.
  void ApplyPropertyList(const IQMVar& records);

 private:
  CObject FindTarget(const char* name);
  void ApplyVisibilityLists(bool shown);
  bool& RunningLists(bool shown) { return shown ? running_show_lists_ : running_hide_lists_; }

  const CQMVar config_;
  // The lists of a skin may form a cycle.
  bool running_show_lists_ = false;
  bool running_hide_lists_ = false;
};

}  // namespace vendrel
