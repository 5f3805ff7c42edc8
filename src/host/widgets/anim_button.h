#pragma once

#include "host/widgets/smart_button.h"

namespace vendrel {

/// The widget "animbutton": a smart button that plays the timeline of its "button_state_anim" under the pointer in
/// place of showing a hover look. Buttons with the same positive "group" are radio buttons, and only a few of them
/// animate at a time. A disabled button ignores the pointer and clicks.
class CAnimButton : public CSmartButton {
 public:
  CAnimButton(const IGraphObject& host, IHostOwner& owner);
  ~CAnimButton() override;

  /// A move by more than the button's size takes it from under the pointer, so its animation is rewound.
  int SetPosition(int x, int y) override;

 protected:
  int OnMouseOver(const IGraphObject* source, const IQMVar& param) override;
  int OnMouseOut(const IGraphObject* source, const IQMVar& param) override;
  int OnButtonClick(const IGraphObject* source, const IQMVar& param) override;
  void ShowHoverState(bool hovered) override;

 private:
  enum class Direction { Forward, Backward };

  /// Turns the animation in a direction and, unless it is "continuous", puts it at the start of that way.
  void PlayStateAnimation(Direction direction, bool play);
  /// Enters the button among the animating ones of its group, from which the oldest have to go.
  void QueueAnimation();
  /// Makes a running animation jump to its end.
  void FinishStateAnimation();

  const int group_;
};

}  // namespace vendrel
