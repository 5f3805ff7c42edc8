/*
 * Runs lists of object names from the skin's properties when something happens to the box: the
 * pointer comes or goes, a click, showing, hiding, enabling or disabling. Events are routed to
 * handlers by OnEvent, while SetVisible and SetEnabled are called directly; both ways end in
 * ApplyTriggerLists, which finds each named target and applies one action to it. Targets may be
 * trigger boxes themselves, so lists can set off further lists. RunningLists holds a flag for each
 * direction of visibility that stops such chains from running in circles.
 */
#include "host/widgets/trigger_box.h"

#include <string_view>

#include "core/scoped_flag.h"
#include "host/skin_values.h"
#include "host/widgets/event_routes.h"

namespace vendrel {
namespace {

using enum TriggerAction;

// A target that is already in the wanted state is left alone, unless its property "forceshowhide"
// is 1, which makes the call go through regardless.
void ChangeVisibility(const CObject& target, bool visible) {
  if (target.IsVisible() != visible || target.GetProperty("forceshowhide").GetInt() == 1) target.SetVisible(visible);
}

void ApplyAction(const CObject& target, TriggerAction action, const IQMVar& param) {
  switch (action) {
    case Show:
    case Hide:
      ChangeVisibility(target, action == Show);
      break;
    case Toggle:
      target.SetVisible(!target.IsVisible());
      break;
    case Enable:
    case Disable:
      target.SetEnabled(action == Enable);
      break;
    case Click:
      target.SendEvent(Event::Click, param);
      break;
    case DoubleClick:
      target.SendEvent(Event::DoubleClick, param);
      break;
  }
}

// Fields that the record lacks stay as they are. Visibility comes last, so a target that is being
// shown already has its new place and size.
void ApplyRecord(const CGraphObject& target, const IQMVar& record) {
  if (record.HasChild("pos")) target.SetPosition(VarToPoint(record.FindChild("pos")));
  if (record.HasChild("size")) target.SetSize(VarToSize(record.FindChild("size")));
  if (record.HasChild("visible")) target.SetVisible(IsYes(record.FindChild("visible")));
}

}  // namespace

CTriggerBox::CTriggerBox(const IGraphObject& object, IHostOwner& owner)
    : CSmartGraphObject(object, owner), config_(host()->GetProperties()) {}

int CTriggerBox::OnEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  static constexpr EventRoute<CTriggerBox> kRoutes[] = {
      {Event::PointerEnter, &CTriggerBox::OnMouseOver},
      {Event::PointerLeave, &CTriggerBox::OnMouseOut},
      {Event::Click, &CTriggerBox::OnClick},
      {Event::DoubleClick, &CTriggerBox::OnDoubleClick},
      {Event::Resize, &CTriggerBox::OnStateEvent},
  };
  // The handlers in this table return kNotHandled, so the box does not keep these events from
  // others.
  return RouteEvent(*this, kRoutes, source, event, param);
}

int CTriggerBox::SetVisible(bool visible) {
  // When the host refuses, its error is returned and no list runs.
  if (const int result = host()->SetVisible(visible); result != 0) return result;
  OnShowHide(visible);
  return 0;
}

// The lists run before the host object changes, and they run whatever the host then returns.
int CTriggerBox::SetEnabled(bool enabled) {
  if (enabled) {
    ApplyTriggerLists({{"showonenable", Show}, {"hideonenable", Hide}});
  } else {
    ApplyTriggerLists({{"showondisable", Show}, {"hideondisable", Hide}});
  }
  return host()->SetEnabled(enabled);
}

int CTriggerBox::OnMouseOver(const IGraphObject*, const IQMVar&) {
  ApplyTriggerLists(
      {{"showonhover", Show}, {"hideonhover", Hide}, {"showonmouseover", Show}, {"hideonmouseover", Hide}});
  return kNotHandled;
}

int CTriggerBox::OnMouseOut(const IGraphObject*, const IQMVar&) {
  // The hover lists are undone here: what "showonhover" showed is hidden again. The mouseover and
  // mouseout lists each act on one side only, and nothing reverts them.
  ApplyTriggerLists({{"showonhover", Hide}, {"hideonhover", Show}, {"showonmouseout", Show}, {"hideonmouseout", Hide}});
  return kNotHandled;
}

int CTriggerBox::OnClick(const IGraphObject*, const IQMVar& param) {
  ApplyTriggerLists({{"showonclick", Show},
                     {"hideonclick", Hide},
                     {"toggleonclick", Toggle},
                     {"enableonclick", Enable},
                     {"disableonclick", Disable},
                     {"clickonclick", Click}},
                    param);
  return kNotHandled;
}

int CTriggerBox::OnDoubleClick(const IGraphObject*, const IQMVar& param) {
  ApplyTriggerLists({{"showondblclick", Show},
                     {"hideondblclick", Hide},
                     {"toggleondblclick", Toggle},
                     {"enableondblclick", Enable},
                     {"disableondblclick", Disable},
                     {"clickondblclick", Click},
                     {"dblclickondblclick", DoubleClick}},
                    param);
  return kNotHandled;
}

int CTriggerBox::OnStateEvent(const IGraphObject*, const IQMVar& param) {
  const bool shown = param.FindChild("value").GetInt() != 0;
  // Only a change of visibility counts, with "value" giving the direction. If the lists for that
  // direction are already running, the event is ignored; otherwise a target's reaction could start
  // them anew.
  if (std::string_view(param.FindChild("what").GetString()) == "show" && !RunningLists(shown)) {
    const ScopedFlag running(RunningLists(shown));
    ApplyVisibilityLists(shown);
  }
  return kNotHandled;
}

int CTriggerBox::OnShowHide(bool shown) {
  // Two boxes that name each other in "showonshow" would call each other without end; the second
  // call for the same direction returns here. The opposite direction has its own flag, so a show
  // list may still lead to hiding this box.
  if (RunningLists(shown)) return kHandled;
  const ScopedFlag running(RunningLists(shown));

  ApplyTriggerLists({{"objects", shown ? Show : Hide}});
  ApplyVisibilityLists(shown);
  ApplyTriggerLists(
      {{shown ? "enableonshow" : "enableonhide", Enable}, {shown ? "disableonshow" : "disableonhide", Disable}});
  // Comes last, so a record's "visible" prevails over what the lists above did to the same target.
  ApplyPropertyList(config_.FindChild(shown ? "applyonshow" : "applyonhide"));
  return kHandled;
}

void CTriggerBox::ApplyVisibilityLists(bool shown) {
  ApplyTriggerLists({{shown ? "showonshow" : "showonhide", Show}, {shown ? "hideonshow" : "hideonhide", Hide}});
}

void CTriggerBox::ApplyTriggerLists(std::initializer_list<TriggerList> lists, const IQMVar& param) {
  // The order of the lists matters when a name is in several of them: an object in both
  // "showonclick" and "hideonclick" ends up hidden, because the hide list is applied second.
  for (const TriggerList& list : lists) ApplyTriggerList(config_.FindChild(list.key), list.action, param);
}

void CTriggerBox::ApplyTriggerList(const IQMVar& names, TriggerAction action, const IQMVar& param) {
  for (int i = 0, count = names.GetChildCount(); i < count; ++i) {
    ApplyAction(FindTarget(names.FindChildAt(i).GetString()), action, param);
  }
}

// Records are applied in order, so a later one for the same target overrides the fields it shares
// with an earlier one.
void CTriggerBox::ApplyPropertyList(const IQMVar& records) {
  for (int i = 0; i < records.GetChildCount(); ++i) {
    const IQMVar& record = records.FindChildAt(i);
    if (record.HasChild("target_id")) {
      ApplyRecord(FindTarget(record.FindChild("target_id").GetString()), record);
    } else {
      // Past the widget, so that the box's own lists do not run again.
      ApplyRecord(CGraphObject(owner(), host().get()), record);
    }
  }
}

// Objects under the box take precedence over others of the same name, so several boxes can each
// have their own "label". Only when there is none is the name looked up without a parent.
CObject CTriggerBox::FindTarget(const char* name) {
  const CObject own(owner(), name, host().get());
  return own ? own : CObject(owner(), name);
}

}  // namespace vendrel
