#pragma once

#include "vendrel/graph_object.h"

namespace vendrel {

/// What IWindowObject::GetState reports. A host may have further states.
enum class WindowState : int { Normal = 0, Minimized = 1 };

/// The bit of IWindowObject::GetStyle that marks a window that the player can resize.
inline constexpr int kWindowStyleResizable = 1 << 18;

/// A top-level window. Host thread only; owned by its object. No operation reports a failure.
class IWindowObject {
 public:
  static constexpr InterfaceId kId = InterfaceId::Window;

  /// A modal window blocks the input to its owner.
  virtual void SetModal(bool modal) = 0;
  /// The position of the window's contents.
  virtual Point GetPosition() = 0;
  virtual Point Reserved2() { return {}; }
  /// Draws the player's eye to the window. It shows nothing that is hidden.
  virtual void RequestAttention(int mode) = 0;
  /// Brings the window forward.
  virtual void Activate(bool active) = 0;
  virtual void Reserved5() {}
  /// The style bits.
  virtual int GetStyle() = 0;
  virtual WindowState GetState() = 0;
  virtual void Reserved8() {}
  virtual void Reserved9(int, int, int, int) {}

  /// The window's own size record, which also limits its size. It is independent of IGraphObject::GetSize.
  virtual Size GetWindowSize() = 0;
  virtual void SetWindowSize(int width, int height) = 0;
  /// The window's outer pair. On "ROOT" the side bar keeps the resize limit in it.
  virtual Point GetOuterPosition() = 0;
  virtual void SetOuterPosition(int x, int y) = 0;
  virtual void Reserved14() {}
  virtual void Reserved15() {}
  /// Where the contents lie on the screen: added to a position inside the window it gives a screen position.
  virtual Point GetWindowPosition() = 0;

 protected:
  ~IWindowObject() = default;
};

}  // namespace vendrel
