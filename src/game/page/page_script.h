#pragma once

#include <string>
#include <string_view>

// The scripts that the module runs in its page. Each tests that the page has the function before calling it, and takes
// its arguments as plain texts, which it escapes. Never log a script: some carry the password or its hash.

namespace vendrel {

/// A page without SwitchPage answers with the command "switchpagenotfound".
std::string SwitchPageScript(std::string_view page_id);
std::string SetBalanceScript(std::string_view amount);
std::string SetSubBalanceScript(std::string_view name, std::string_view amount);
std::string SetPasswordScript(std::string_view password);

/// A hash is a text, or else raw bytes, of which the page gets one character each.
struct PageHash {
  std::string value;
  bool raw_bytes = false;
};
std::string SetPwdHashScript(const PageHash& hash);

}  // namespace vendrel
