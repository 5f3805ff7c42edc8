#pragma once

#include <string>
#include <string_view>

namespace vendrel::os {

/// UTF-8 as the wide text that system calls take. Malformed bytes become U+FFFD.
std::wstring ToWide(std::string_view utf8);

/// A system call's wide text as UTF-8.
std::string FromWide(std::wstring_view wide);

}  // namespace vendrel::os
