#pragma once

#include "host/host_interface.h"
#include "vendrel/control_objects.h"

namespace vendrel {

/// The base of a widget's own button interface, in front of that of its host object. It passes on the operations whose
/// meaning only the host knows. Once the module has left, nothing reaches the host's button, also through an interface
/// that was taken before.
class CButtonProxy : public IButtonObject {
 public:
  void Reserved4() override { host_button_->Reserved4(); }
  void Reserved5() override { host_button_->Reserved5(); }

 protected:
  CButtonProxy(const IGraphObject& host, IHostOwner& owner)
      : host_button_(HostInterface<CButtonHandle>(owner, &host)) {}
  ~CButtonProxy() = default;

  /// Empty when the host object is no button, and once the module has left.
  const CButtonHandle& host_button() const { return host_button_; }

 private:
  const CButtonHandle host_button_;
};

}  // namespace vendrel
