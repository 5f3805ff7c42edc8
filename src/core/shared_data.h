#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "core/lock.h"

namespace vendrel {

/// Named flags that the features of one game share. Names are compared byte for byte. Any thread.
class CSharedData {
 public:
  void SetBool(std::string_view name, bool value);

  /// False for a flag that was never set.
  bool GetBool(std::string_view name) const;

 private:
  mutable CQMCritSec lock_;
  std::set<std::string, std::less<>> raised_;
};

}  // namespace vendrel
