#pragma once

#include "sandbox/host/facet.h"
#include "vendrel/window_object.h"

namespace vendrel::sandbox {

/// State: "modal", "style", "state", "window_size", "outer_pos", "screen_pos". The size record and the outer pair are
/// only stored; they start as the object's size and position. So does the position on the screen, which follows the
/// object unless the skin gives one.
class Window final : public FacetOf<IWindowObject> {
 public:
  Window(Object& object, const Var& entry);
  void Describe(Var& state) override;
  /// The player minimizes or restores the window, which raises Event::Resize.
  int ChangeState(WindowState state);

  void SetModal(bool modal) override;
  Point GetPosition() override;
  void RequestAttention(int mode) override { Record("RequestAttention", mode); }
  void Activate(bool active) override { Record("Activate", active); }
  int GetStyle() override;
  WindowState GetState() override;
  Size GetWindowSize() override;
  void SetWindowSize(int width, int height) override;
  Point GetOuterPosition() override;
  void SetOuterPosition(int x, int y) override;
  Point GetWindowPosition() override;

 private:
  Point ScreenPosition() const;

  bool modal_ = false;
  int style_;
  WindowState state_;
  Size window_size_;
  Point outer_position_;
  Var screen_position_;
};

}  // namespace vendrel::sandbox
