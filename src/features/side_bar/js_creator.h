#pragma once

#include <string>
#include <string_view>

namespace vendrel {

/// Builds one JavaScript call whose arguments are texts:
///
///     JSCreator("Greet(", ");").AddArgument(name).GetScript()
class JSCreator {
 public:
  /// What stands before and after the arguments. Both are script, so neither may come from outside.
  JSCreator(std::string_view opening, std::string_view closing) : opening_(opening), closing_(closing) {}

  /// Appends the value, whatever it holds, as a literal in double quotes.
  JSCreator& AddArgument(std::string_view value);
  std::string GetScript() const { return opening_ + arguments_ + closing_; }

 private:
  std::string opening_;
  std::string arguments_;
  std::string closing_;
};

}  // namespace vendrel
