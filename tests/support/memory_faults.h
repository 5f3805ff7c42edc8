#pragma once

#include <cstdint>
#include <new>

#include "sandbox/common/allocation_faults.h"

namespace vendrel {

/// Runs the function with the allocation of that number failing, counting those that this thread makes from 1, and
/// answers whether it failed there. Where the program cannot fail an allocation, it runs the function as it is.
template <typename Function>
bool RunsOutOfMemoryAt(std::uint64_t nth, Function function) {
  sandbox::FailAllocationOfThisThread(nth);
  bool failed = false;
  try {
    function();
  } catch (const std::bad_alloc&) {
    failed = true;
  }
  sandbox::FailAllocationOfThisThread(0);
  return failed;
}

}  // namespace vendrel
