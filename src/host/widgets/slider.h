#pragma once

#include <string>

#include "host/host_owner.h"
#include "vendrel/graph_object.h"

namespace vendrel {

/// A slider made of a skin object and its children: the fill "slider_bar", the thumb "slider_button", and any step
/// buttons, which carry their step in the property "scroll". Its value runs from 0 to a maximum. With "orientation"
/// "vertical" it runs downwards. Missing parts are skipped.
///
/// It is no widget of the registry: whoever makes it passes it the events. Host thread only.
class CSliderObject {
 public:
  /// Measures the track, once. The maximum is 1 until a derived class sets it.
  CSliderObject(std::string name, IHostOwner& owner);
  CSliderObject(const CSliderObject&) = delete;
  CSliderObject& operator=(const CSliderObject&) = delete;
  virtual ~CSliderObject() = default;

  /// Takes the pointer events of the slider object's direct children; kNotHandled for everything else.
  virtual int OnObjectEvent(const IGraphObject* source, Event event, const IQMVar& param);

  virtual int GetValue() const { return value_; }
  /// Stores the value, held within 0 and the maximum, and places the parts. Every change of the value comes this way.
  virtual void SetValue(int value);
  /// Places the fill and the thumb for the value.
  virtual void UpdateLayout();

 protected:
  /// Starts a drag and moves the thumb to the pointer.
  virtual void OnPress(Point point);
  /// Ends a drag and keeps its value.
  virtual void OnRelease();
  /// Gives up a drag: the value goes back to what it was before the press.
  virtual void OnLeave();
  /// During a drag, takes the value nearest to the pointer. The point (0, 0) stands for no position.
  virtual void OnDrag(Point point);
  /// Adds the step; one that is no integer counts as 0.
  virtual void OnScroll(const IQMVar& step);

  int maximum() const { return maximum_; }
  /// Leaves the value and the layout alone.
  void set_maximum(int maximum) { maximum_ = maximum; }
  /// How many pixels the thumb's centre can travel.
  int track_length() const { return track_end_ - track_start_; }
  bool dragging() const { return dragging_; }

 private:
  IHostOwner& owner_;
  const std::string name_;
  bool vertical_ = false;
  // Where the thumb's centre is at the two ends, in the slider object's coordinates.
  int track_start_ = 0;
  int track_end_ = 1;

  int value_ = 0;
  int maximum_ = 1;
  /// The value that OnLeave goes back to.
  int saved_value_ = 0;
  bool dragging_ = false;
};

}  // namespace vendrel
