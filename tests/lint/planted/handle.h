#pragma once

#include "vendrel/graph_object.h"

namespace vendrel::planted {

/// Stands for a file of the handle layer, which the test lists as one: it may keep and hand out the raw interface.
class CPlantedHandle {
 public:
  explicit CPlantedHandle(IGraphObject* object) : object_(object) {}
  IGraphObject* get() const { return object_; }
  void* Ask(InterfaceId id) const { return object_->GetInterface(id); }

 private:
  IGraphObject* object_;
};

}  // namespace vendrel::planted
