#pragma once

#include <stdexcept>
#include <string>

namespace vendrel::sandbox {

/// Something is wrong with a skin or a scenario, or an expectation does not hold.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& what, int line = 0, int column = 0)
      : std::runtime_error(what), line_(line), column_(column) {}

  /// The line within the text that was being read, counted from 1; 0 when the thrower does not know it.
  int line() const { return line_; }
  /// The byte within that line, counted from 1; 0 when the thrower does not know it.
  int column() const { return column_; }

 private:
  int line_;
  int column_;
};

}  // namespace vendrel::sandbox
