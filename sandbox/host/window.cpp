/*
 * Keeps the window state of one object, read from its skin entry and changed by calls from the
 * module or by the player. The setters record the call and store the value without resizing or
 * moving the object. Positions on the screen are worked out on demand by ScreenPosition.
 */
#include "sandbox/host/window.h"

#include "sandbox/host/object.h"

namespace vendrel::sandbox {

// The fallback goes by whether the member is present: an entry with only "size" starts with that
// as its window size too.
Window::Window(Object& object, const Var& entry)
    : FacetOf(object),
      style_(entry.FindChild("style").GetInt()),
      state_(static_cast<WindowState>(entry.FindChild("state").GetInt())),
      window_size_(ToPair<Size>(entry.FindChild(entry.HasChild("window_size") ? "window_size" : "size"))),
      outer_position_(ToPair<Point>(entry.FindChild(entry.HasChild("outer_pos") ? "outer_pos" : "pos"))),
      screen_position_(entry.FindChild("screen_pos")) {}

void Window::Describe(Var& state) {
  state.Set("modal", modal_).Set("style", style_).Set("state", static_cast<int>(state_));
  state.Set("window_size", FromPair(window_size_)).Set("outer_pos", FromPair(outer_position_));
  state.Set("screen_pos", FromPair(ScreenPosition()));
}

int Window::ChangeState(WindowState state) {
  // Stored before the event is raised, so a handler that asks for the state gets the new one.
  state_ = state;
  return object().Raise(Event::Resize);
}

Point Window::ScreenPosition() const {
  // Read from the object each time, so that moving it shows here at once.
  return screen_position_.IsNull() ? object().attributes().position : ToPair<Point>(screen_position_);
}

void Window::SetModal(bool modal) {
  Record("SetModal", modal);
  modal_ = modal;
}

Point Window::GetPosition() {
  return object().GetPosition();
}

int Window::GetStyle() {
  Enter("GetStyle");
  return style_;
}

WindowState Window::GetState() {
  Enter("GetState");
  return state_;
}

Size Window::GetWindowSize() {
  Enter("GetWindowSize");
  return window_size_;
}

void Window::SetWindowSize(int width, int height) {
  Record("SetWindowSize", width, height);
  window_size_ = {width, height};
}

Point Window::GetOuterPosition() {
  Enter("GetOuterPosition");
  return outer_position_;
}

void Window::SetOuterPosition(int x, int y) {
  Record("SetOuterPosition", x, y);
  outer_position_ = {x, y};
}

Point Window::GetWindowPosition() {
  Enter("GetWindowPosition");
  return ScreenPosition();
}

}  // namespace vendrel::sandbox
