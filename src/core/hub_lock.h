#pragma once

#include "core/hub_access.h"

namespace vendrel {

/// Holds the hub's lock for its scope. With no hub it does nothing, as the module also runs without one.
class CHubLock {
 public:
  explicit CHubLock(IQMLock* hub) : hub_(hub) {
    if (hub_) hub_->Lock();
  }
  ~CHubLock() {
    if (hub_) hub_->Unlock();
  }
  CHubLock(const CHubLock&) = delete;
  CHubLock& operator=(const CHubLock&) = delete;

 private:
  IQMLock* hub_;
};

}  // namespace vendrel
