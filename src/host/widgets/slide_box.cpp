/*
 * Connects a box's pointer and timer events with its animations and its trigger lists. Pointer
 * handlers start a description and let the event travel on; SetVisible starts a show or hide and
 * reports a change through OnShowHide, and the timer set for the run later brings the lists for
 * its end. Size and position are recorded for the animation before the host object gets them.
 */
#include "host/widgets/slide_box.h"

#include "host/widgets/event_routes.h"

namespace vendrel {

CSlideBox::CSlideBox(const IGraphObject& host, IHostOwner& owner)
    : CTriggerBox(host, owner), CSlideAnimationBase(owner, &host), stop_on_move_(config().HasChild("stop-on-move")) {}

int CSlideBox::OnEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  // The handlers are virtual, so these member pointers reach the overrides of a derived class.
  static constexpr EventRoute<CSlideBox> kRoutes[] = {
      {Event::PointerEnter, &CSlideBox::OnMouseOver},
      {Event::PointerLeave, &CSlideBox::OnMouseOut},
      {Event::Click, &CSlideBox::OnMouseDown},
      {Event::ButtonUp, &CSlideBox::OnMouseUp},
      {Event::Timer, &CSlideBox::OnTimer},
  };
  return RouteEvent(*this, kRoutes, source, event, param);
}

bool CSlideBox::IsVisible() {
  return CSlideAnimationBase::IsVisible();
}

int CSlideBox::SetVisible(bool show) {
  const bool was_visible = IsVisible();
  ShowAnimated(show);
  // IsVisible tells the target, so a second SetVisible(true) reports nothing, while one that
  // interrupts a hide does count as a change.
  if (IsVisible() != was_visible) OnShowHide(show);
  return 0;
}

int CSlideBox::SetSize(int width, int height) {
  if (const auto player = GetTimelinePlayer(); player && stop_on_move_) player->Play(false);
  RecordSize(width, height);
  return CTriggerBox::SetSize(width, height);
}

int CSlideBox::SetPosition(int x, int y) {
  RecordPosition(x, y);
  return CTriggerBox::SetPosition(x, y);
}

bool CSlideBox::IsIdle() {
  // A description's delay is part of its timeline, so a box still waiting to move is not idle.
  return host()->IsEnabled() && !IsTimelinePlaying();
}

int CSlideBox::OnMouseOver(const IGraphObject*, const IQMVar&) {
  ParseAnimationDescription("hover", true);
  return kNotHandled;
}

int CSlideBox::OnMouseOut(const IGraphObject*, const IQMVar&) {
  ParseAnimationDescription("hover", false);
  return kNotHandled;
}

int CSlideBox::OnMouseDown(const IGraphObject*, const IQMVar&) {
  // Played forwards each time, so a repeated press starts afresh and is not taken for a reversal.
  ParseAnimationDescription("mousedown", true);
  return kNotHandled;
}

int CSlideBox::OnMouseUp(const IGraphObject*, const IQMVar&) {
  ParseAnimationDescription("mouseup", true);
  return kNotHandled;
}

int CSlideBox::OnTimer(const IGraphObject*, const IQMVar&) {
  using enum TriggerAction;
  // After an animated hide this is false although the host object itself was left visible, so the
  // hide lists are chosen.
  if (IsVisible()) {
    ApplyTriggerLists({{"showonshowcomplete", Show}, {"hideonshowcomplete", Hide}});
  } else {
    ApplyTriggerLists({{"showonhidecomplete", Show}, {"hideonhidecomplete", Hide}});
  }
  return kHandled;
}

}  // namespace vendrel
