#pragma once

#include "vendrel/control_objects.h"

namespace vendrel {

/// The base of a widget's own button interface, in front of that of its host object. It passes on the operations whose
/// meaning only the host knows.
class CButtonProxy : public IButtonObject {
 public:
  void Reserved4() override {
    if (host_button_) host_button_->Reserved4();
  }
  void Reserved5() override {
    if (host_button_) host_button_->Reserved5();
  }

 protected:
  explicit CButtonProxy(IGraphObject& host) : host_button_(QueryInterface<IButtonObject>(&host)) {}
  ~CButtonProxy() = default;

  /// Null when the host object is no button.
  IButtonObject* host_button() const { return host_button_; }

 private:
  IButtonObject* const host_button_;
};

}  // namespace vendrel
