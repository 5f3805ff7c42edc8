#pragma once

#include "host/smart_graph_object.h"
#include "vendrel/window_object.h"

namespace vendrel {

/// Passes every operation on to the window interface of a widget's host object. When that has none, or the module has
/// left the host, the operations do nothing and answer zero.
class CWindowProxy final : public IWindowObject {
 public:
  explicit CWindowProxy(CSmartGraphObject& widget) : widget_(widget) {}

 private:
  // Defined ahead of its uses, which deduce their answers from it.
  template <typename Operation, typename... Arguments>
  auto Forward(Operation operation, Arguments... arguments) {
    const auto window = widget_.GetHostInterface<CWindowHandle>();
    using Result = decltype((window.operator->()->*operation)(arguments...));
    return window ? (window.operator->()->*operation)(arguments...) : Result();
  }

 public:
  void SetModal(bool modal) override { Forward(&IWindowObject::SetModal, modal); }
  Point GetPosition() override { return Forward(&IWindowObject::GetPosition); }
  Point Reserved2() override { return Forward(&IWindowObject::Reserved2); }
  void RequestAttention(int mode) override { Forward(&IWindowObject::RequestAttention, mode); }
  void Activate(bool active) override { Forward(&IWindowObject::Activate, active); }
  void Reserved5() override { Forward(&IWindowObject::Reserved5); }
  int GetStyle() override { return Forward(&IWindowObject::GetStyle); }
  WindowState GetState() override { return Forward(&IWindowObject::GetState); }
  void Reserved8() override { Forward(&IWindowObject::Reserved8); }
  void Reserved9(int a, int b, int c, int d) override { Forward(&IWindowObject::Reserved9, a, b, c, d); }
  Size GetWindowSize() override { return Forward(&IWindowObject::GetWindowSize); }
  void SetWindowSize(int width, int height) override { Forward(&IWindowObject::SetWindowSize, width, height); }
  Point GetOuterPosition() override { return Forward(&IWindowObject::GetOuterPosition); }
  void SetOuterPosition(int x, int y) override { Forward(&IWindowObject::SetOuterPosition, x, y); }
  void Reserved14() override { Forward(&IWindowObject::Reserved14); }
  void Reserved15() override { Forward(&IWindowObject::Reserved15); }
  Point GetWindowPosition() override { return Forward(&IWindowObject::GetWindowPosition); }

 private:
  CSmartGraphObject& widget_;
};

}  // namespace vendrel
