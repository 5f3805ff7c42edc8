#pragma once

#include <stdexcept>
#include <string>

namespace vendrel::sandbox {

/// Something is wrong with a skin or a scenario, or an expectation does not hold.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& what, int line = 0) : std::runtime_error(what), line_(line) {}

  /// The line within the text that was being read, counted from 1; 0 when the thrower does not know it.
  int line() const { return line_; }

 private:
  int line_;
};

}  // namespace vendrel::sandbox
