#pragma once

#include "host/widgets/slide_animation.h"
#include "host/widgets/trigger_box.h"

namespace vendrel {

/// The widget "slidebox": a trigger box that shows, hides and reacts to the pointer with the skin's animation
/// descriptions. The pointer runs none of its trigger lists; the end of an animation runs the lists "...complete".
class CSlideBox : public CTriggerBox, public CSlideAnimationBase {
 public:
  CSlideBox(const IGraphObject& host, IHostOwner& owner);

  int OnEvent(const IGraphObject* source, Event event, const IQMVar& param) override;

  /// Where the box is heading, which during an animation may differ from what the host shows.
  bool IsVisible() override;
  /// Starts the animation; the lists "...onshow" or "...onhide" run at once, and only when IsVisible changed.
  int SetVisible(bool show) override;
  /// With the property "stop-on-move" this stops the animation. SetPosition never does.
  int SetSize(int width, int height) override;
  int SetPosition(int x, int y) override;

  /// Whether the box is enabled and at rest.
  virtual bool IsIdle();

 protected:
  // These play "hover" forwards and backwards, "mousedown" and "mouseup", and let the event travel on.
  int OnMouseOver(const IGraphObject* source, const IQMVar& param) override;
  int OnMouseOut(const IGraphObject* source, const IQMVar& param) override;
  virtual int OnMouseDown(const IGraphObject* source, const IQMVar& param);
  virtual int OnMouseUp(const IGraphObject* source, const IQMVar& param);
  /// Takes any timer of the box for the end of an animation.
  virtual int OnTimer(const IGraphObject* source, const IQMVar& param);

 private:
  const bool stop_on_move_;
};

}  // namespace vendrel
