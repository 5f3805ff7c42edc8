/*
 * Turns pointer events on the child objects of a skin slider into a value, and the value back into
 * pixels. OnObjectEvent passes events to the press, drag, leave, release and scroll handlers;
 * those that change the value do so through SetValue, which clamps it and calls UpdateLayout. Both
 * directions share the track measured in the constructor, so they match the picture only while
 * slider and thumb keep their lengths.
 */
#include "host/widgets/slider.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/numbers.h"
#include "host/object.h"
#include "host/object_tree.h"
#include "host/skin_values.h"

namespace vendrel {
namespace {

constexpr char kBarName[] = "slider_bar";
constexpr char kThumbName[] = "slider_button";

}  // namespace

CSliderObject::CSliderObject(std::string name, IHostOwner& owner) : owner_(owner), name_(std::move(name)) {
  const CObject slider(owner_, name_);
  if (!slider) return;
  vertical_ = VarToString(slider.GetProperty("orientation")) == "vertical";
  track_end_ = SelectAxis(slider.GetSize(), vertical_);

  const int thumb_length = SelectAxis(slider.Find(kThumbName).GetSize(), vertical_);
  // Half a thumb is cut from each end so that the thumb stays inside the slider: length 200 with a
  // thumb of 20 gives a track from 10 to 190.
  if (thumb_length > 0 && thumb_length < track_end_) {
    track_start_ += thumb_length / 2;
    track_end_ -= thumb_length / 2;
  }
}

int CSliderObject::OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param) {
  const CGraphObject object(owner_, source);
  const CGraphObject parent = object.HostParent();
  if (!parent || parent.GetName() != name_) return kNotHandled;

  const IQMVar& properties = object.GetProperties();
  // Tested before the switch, so that a click on a step button changes the value without starting
  // a drag.
  if ((event == Event::Click || event == Event::SliderScroll) && properties.HasChild("scroll")) {
    OnScroll(properties.FindChild("scroll"));
    return kHandled;
  }
  switch (event) {
    case Event::Click:
      OnPress(VarToPoint(param));
      return kHandled;
    case Event::ButtonUp:
      OnRelease();
      return kHandled;
    case Event::PointerLeave:
      OnLeave();
      return kHandled;
    case Event::PointerMove:
      OnDrag(VarToPoint(param));
      return kHandled;
    default:
      return kNotHandled;
  }
}

void CSliderObject::SetValue(int value) {
  // The upper bound is applied first, so a negative maximum still gives 0.
  value_ = std::max(0, std::min(value, maximum_));
  UpdateLayout();
}

void CSliderObject::UpdateLayout() {
  const CObject slider(owner_, name_);
  // With a track from 10 to 190 and a maximum of 10, value 5 puts the centre at 5 * 180 / 10 + 10
  // = 100.
  const int centre = MulDiv(value_, track_length(), maximum_) + track_start_;

  if (const CObject bar = slider.Find(kBarName)) {
    Size size = bar.GetSize();
    SelectAxis(size, vertical_) = centre;
    bar.SetSize(size);
  }
  if (const CObject thumb = slider.Find(kThumbName)) {
    Point position = thumb.GetPosition();
    SelectAxis(position, vertical_) = ClampToInt(std::int64_t{centre} - SelectAxis(thumb.GetSize(), vertical_) / 2);
    thumb.SetPosition(position);
  }
}

void CSliderObject::OnPress(Point point) {
  // A second press during a drag must not overwrite the value that OnLeave restores.
  if (!dragging_) saved_value_ = value_;
  dragging_ = true;
  OnDrag(point);
}

void CSliderObject::OnRelease() {
  dragging_ = false;
}

void CSliderObject::OnLeave() {
  if (!dragging_) return;
  dragging_ = false;
  SetValue(saved_value_);
}

void CSliderObject::OnDrag(Point point) {
  // The maximum and the track length are divisors below.
  if (!dragging_ || point == Point{} || maximum_ <= 0 || track_length() <= 0) return;
  const double span = track_length();
  const double travelled = static_cast<double>(SelectAxis(point, vertical_)) - track_start_;
  // Half a step turns truncation into rounding. On a track from 10 to 190 with maximum 10, pointer
  // 108 gives 5.94 and so 5, while 109 gives 6.
  const double half_step = 0.5 * span / maximum_;
  SetValue(std::clamp(TruncateToInt(maximum_ * (travelled + half_step) / span), 0, maximum_));
}

void CSliderObject::OnScroll(const IQMVar& step) {
  // The sum is made in 64 bits because value plus step may not fit an int.
  SetValue(ClampToInt(std::int64_t{value_} + (step.GetType() == VarType::Int ? step.GetInt() : 0)));
}

}  // namespace vendrel
