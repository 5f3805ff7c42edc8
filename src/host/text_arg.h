#pragma once

#include <string>
#include <string_view>

namespace vendrel {

/// A text parameter on its way to the host, which wants a terminating zero. It takes any kind of string and copies
/// only a view. For parameters only: it must not outlive its argument.
class TextArg {
 public:
  /// Null counts as the empty text.
  TextArg(const char* text) : text_(text ? text : "") {}
  TextArg(const std::string& text) : text_(text.c_str()) {}
  TextArg(std::string_view text) : copy_(text) {}

  const char* c_str() const { return text_ ? text_ : copy_.c_str(); }

 private:
  const char* text_ = nullptr;
  std::string copy_;
};

}  // namespace vendrel
