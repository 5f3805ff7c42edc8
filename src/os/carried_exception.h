#pragma once

#include <exception>
#include <utility>

namespace vendrel::os {

/// An exception caught where it may not go on, as in a callback that a C library calls or in the body of a thread, and
/// kept until the code that made the call can throw it. So a lack of memory in a callback ends the operation as it does
/// anywhere else, instead of passing for a failure of the library's own.
class CarriedException {
 public:
  /// Runs `body` and gives what it gives; when it throws, keeps the exception (the first one, should there be more
  /// before `ThrowAny`) and gives `failed`, which should make the library stop. Never throws.
  template <typename Result, typename Body>
  Result Run(Result failed, const Body& body) noexcept {
    try {
      return body();
    } catch (...) {
      // The exception object is already made, so keeping a reference to it needs no memory.
      if (!kept_) kept_ = std::current_exception();
      return failed;
    }
  }

  /// Throws the kept exception, if there is one, and forgets it. For the caller of the library, once it has returned.
  void ThrowAny() {
    if (kept_) std::rethrow_exception(std::exchange(kept_, nullptr));
  }

 private:
  std::exception_ptr kept_;
};

}  // namespace vendrel::os
